"""What the browser tests and the benchmark share: a local web server for the site folder that
notes every request, headless Chromium from Debian driven through WebDriver, and pictures of
the page as pixels."""

import contextlib
import functools
import http.server
import io
import os
import re
import socket
import tempfile
import threading
import time

from tests.anzeige import Fehler  # noqa: F401 - the tests' one kind of failure
from tests.png import lesen as png_lesen

SERVER = "127.0.0.1"
# Every kind of file in the web folder, with the type it must be sent as: the .wasm as
# application/wasm, which browsers need to compile it while it loads; the emblem's pictures are Qt
# resource files, which no type names.
ARTEN = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png", ".webp": "image/webp",
         ".rcc": "application/octet-stream", ".webmanifest": "application/manifest+json"}


# --- web server -------------------------------------------------------------------------------

class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **ARTEN}

    def log_message(self, *args):
        pass

    def guess_type(self, path):
        return self.server.arten.get(os.path.splitext(path)[1]) or super().guess_type(path)

    def do_PUT(self):
        # A page's own store on the server (a learning platform's database): kept by path.
        if self.server.ablage is None:
            self.send_error(405)
            return
        self.server.ablage[self.path] = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.send_response(204)
        self.end_headers()

    def send_head(self):
        self.server.anfragen.append(self.path)
        if self.server.ablage is not None and self.path in self.server.ablage:
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(self.server.ablage[self.path])))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            return io.BytesIO(self.server.ablage[self.path])
        # A program still on its way: its answer waits until the test lets it go.
        tor = self.server.halten.get(self.path.split("?")[0])
        if tor is not None and not tor.wait(120):
            raise Fehler(f"{self.path} was held back for two minutes")
        ersatz = self.server.ersatz.get(self.path.split("?")[0])
        if ersatz is None:
            return super().send_head()
        # A server set up wrong: this path answered with a status and a body of its own.
        status, art, inhalt = ersatz
        self.send_response(status)
        self.send_header("Content-Type", art)
        self.send_header("Content-Length", str(len(inhalt)))
        self.end_headers()
        return io.BytesIO(inhalt)

    def copyfile(self, quelle, ziel):
        # Over a slow line: the file in pieces, each when the line has carried it.
        rate = self.server.langsam.get(self.path.split("?")[0])
        if not rate:
            return super().copyfile(quelle, ziel)
        while stueck := quelle.read(16384):
            ziel.write(stueck)
            ziel.flush()
            time.sleep(len(stueck) / rate)


@contextlib.contextmanager
def im_hintergrund(server):
    """Runs an HTTP server bound to SERVER in a thread of its own; yields its origin."""
    faden = threading.Thread(target=server.serve_forever, daemon=True)
    faden.start()
    try:
        yield f"http://{SERVER}:{server.server_address[1]}"
    finally:
        server.shutdown()
        server.server_close()


@functools.lru_cache(maxsize=None)
def _js(name):
    """The text of tests/web/js/NAME.js and the name of the one function it declares, named as
    the file in camel case (finger-senden.js: fingerSenden). Each file is a script of its own, so
    that it can be checked as one (tests/web/ctest.cmake: web_eslint)."""
    teile = name.split("-")
    funktion = teile[0] + "".join(t.capitalize() for t in teile[1:])
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "js", name + ".js"), encoding="utf-8") as f:
        text = f.read()
    if not re.search(rf"^function {funktion}\(", text, re.MULTILINE):
        raise Fehler(f"tests/web/js/{name}.js declares no function {funktion}")
    return text, funktion


def js_datei(name):
    """The function of tests/web/js/NAME.js, called as the body WebDriver's execute_script runs:
    the script's arguments are the function's, and what it returns comes back."""
    text, funktion = _js(name)
    return f"{text.rstrip()}\nreturn {funktion}.apply(null, arguments);"


def js_beim_laden(name):
    """The function of tests/web/js/NAME.js, called once, as a script that a page runs before its
    own (Chromium's Page.addScriptToEvaluateOnNewDocument); inside a function of its own, so that
    it adds no name to the page's (a page's script declaring the same would not run)."""
    text, funktion = _js(name)
    return f"(() => {{\n{text.rstrip()}\n{funktion}();\n}})();"


@contextlib.contextmanager
def webserver(ordner, ersatz=None, arten=None, halten=None, langsam=None, ablage=None):
    """Serves the folder on 127.0.0.1 at a free port; yields (origin, list of requested paths).
    ersatz answers some paths otherwise: {path: (status, content type, body)}; arten sends the
    files of some extensions as other types: {".wasm": "application/octet-stream"}; halten holds
    the answers to some paths until their event is set: {path: threading.Event}; langsam sends
    some paths at that many bytes a second: {path: rate}; ablage, a dict, takes what pages PUT,
    by path, and answers GETs of those paths with it."""
    server = http.server.ThreadingHTTPServer(
        (SERVER, 0), functools.partial(_Handler, directory=os.fspath(ordner)))
    server.anfragen = []
    server.ersatz = ersatz or {}
    server.arten = arten or {}
    server.halten = halten or {}
    server.langsam = langsam or {}
    server.ablage = ablage
    with im_hintergrund(server) as origin:
        yield origin, server.anfragen


# --- browser ----------------------------------------------------------------------------------

@contextlib.contextmanager
def chromium(sprache="de-DE", groesse=(1280, 800), skalierung=1, mobil=False, kopflos=True, schalter=()):
    """Headless Chromium with the given browser language, page size and device pixel ratio;
    mobil makes it a tablet: a touch screen, and the page laid out as a mobile browser lays it
    out (its viewport). WebGL runs on SwiftShader, Chromium's own software renderer: there is no
    GPU here. Not kopflos, it opens a window on the display of the environment; schalter are more
    switches for its command line."""
    # WebDriver reaches chromedriver under the name "localhost", which an installed system lists
    # in /etc/hosts; without it every start waits 30 s and says only that it cannot connect.
    try:
        socket.getaddrinfo("localhost", None)
    except socket.gaierror as fehler:
        raise Fehler(f'the name "localhost" does not resolve ({fehler}): /etc/hosts lacks it')
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    optionen = webdriver.ChromeOptions()
    optionen.binary_location = "/usr/bin/chromium"
    with tempfile.TemporaryDirectory(prefix="quiz-chromium-") as profil:
        for s in ((("--headless=new",) if kopflos else ()) + (
                  "--no-sandbox", "--disable-gpu", "--disable-quic",
                  "--no-first-run", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync",
                  "--disable-default-apps", "--disable-extensions",
                  "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                  "--hide-scrollbars", f"--user-data-dir={profil}",
                  f"--lang={sprache}", f"--window-size={groesse[0]},{groesse[1]}",
                  f"--force-device-scale-factor={skalierung}")
                  + tuple(schalter)):
            optionen.add_argument(s)
        optionen.add_experimental_option("prefs", {"intl.accept_languages": sprache})
        optionen.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        optionen.page_load_strategy = "none"
        treiber = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=optionen)
        try:
            # The page's own size, whatever the browser's window frame takes.
            treiber.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": groesse[0], "height": groesse[1], "deviceScaleFactor": skalierung,
                "mobile": mobil})
            if mobil:
                treiber.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            yield treiber
        finally:
            treiber.quit()


# What the test waits for now: what a test that runs out of time names.
schritt = "the start"


def warte(bedingung, zeit=30.0, was="condition"):
    """Polls until bedingung() is true (returns its value); fails with was after zeit seconds."""
    global schritt
    schritt = was
    ende = time.monotonic() + zeit
    while True:
        wert = bedingung()
        if wert:
            return wert
        if time.monotonic() > ende:
            raise Fehler(f"timed out after {zeit:.0f} s waiting for {was}")
        time.sleep(0.02)


def frist(sekunden):
    """A test that takes longer than sekunden fails, naming what it waited for last; one stuck in
    a call that does not return prints where it is and ends ten seconds later."""
    import faulthandler
    import signal

    def abgelaufen(*_):
        raise Fehler(f"did not finish within {sekunden:.0f} s; last waiting for {schritt}")
    signal.signal(signal.SIGALRM, abgelaufen)
    signal.alarm(int(sekunden))
    faulthandler.dump_traceback_later(sekunden + 10, exit=True)


# --- pictures ---------------------------------------------------------------------------------

class Bild:
    """A picture of the page as RGB pixels, in device pixels."""

    def __init__(self, breite, hoehe, rgb):
        self.breite, self.hoehe, self.pixel = breite, hoehe, rgb

    @classmethod
    def aus_png(cls, png):
        """From a PNG as the browsers write them (with or without alpha, which is dropped)."""
        breite, hoehe, bpp, zeilen = png_lesen(png)
        rgb = bytearray()
        for z in zeilen:
            if bpp == 3:
                rgb += z
            else:
                for i in range(0, len(z), 4):
                    rgb += z[i:i + 3]
        return cls(breite, hoehe, bytes(rgb))

    def __call__(self, x, y):
        i = (y * self.breite + x) * 3
        return tuple(self.pixel[i:i + 3])

    def zeilen(self):
        """The pixels as rows of (r, g, b)."""
        return [[self(x, y) for x in range(self.breite)] for y in range(self.hoehe)]
