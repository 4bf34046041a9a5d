"""What the web build and the browser tests share: a local web server for a site folder that
sends the site's security headers as the folder's Caddyfile does and notes every request,
headless Chromium from Debian driven through WebDriver, waiting for a condition, and waiting
for a picture to settle. The build takes the start window's pictures with them (startbild.py);
the tests import them from here."""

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


class Fehler(Exception):
    """Something the test cannot go on from; the text says what."""


SERVER = "127.0.0.1"
# Every kind of file in the web folder, with the type it must be sent as: the .wasm as
# application/wasm, which browsers need to compile it while it loads; the emblem's pictures are Qt
# resource files, which no type names.
ARTEN = {".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm", ".png": "image/png", ".webp": "image/webp",
         ".rcc": "application/octet-stream", ".webmanifest": "application/manifest+json"}


def _sicherheit():
    """The security headers of the folder's Caddyfile: the page's policy and the rest, as every
    server of the site sends them (docs/browser.md), the tests' server too."""
    caddyfile = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "server", "Caddyfile")
    with open(caddyfile, encoding="utf-8") as f:
        kopf = dict(re.findall(r'^\s*header (Content-Security-Policy|X-Content-Type-Options|Referrer-Policy) "([^"]*)"',
                               f.read(), re.M))
    if len(kopf) != 3:
        raise Fehler(f"{caddyfile}: the three security headers not found, only {sorted(kopf)}")
    return kopf


SICHERHEIT = _sicherheit()
# Where the local server takes the browser's reports of what the policy refused.
BERICHT = "/sicherheitsbericht"


# --- web server -------------------------------------------------------------------------------

class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **ARTEN}

    def log_message(self, *args):
        pass

    def end_headers(self):
        # The site's headers, and where the browser reports what the page's policy refused.
        if not self.path.startswith(self.server.frei):
            for name, wert in self.server.sicherheit.items():
                if name == "Content-Security-Policy":
                    wert += "; report-uri " + BERICHT
                self.send_header(name, wert)
        super().end_headers()

    def do_POST(self):
        if self.path != BERICHT:
            self.send_error(405)
            return
        self.server.berichte.append(self.rfile.read(int(self.headers.get("Content-Length", 0))).decode("utf-8", "replace"))
        self.send_response(204)
        self.end_headers()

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


@contextlib.contextmanager
def webserver(ordner, ersatz=None, arten=None, halten=None, langsam=None, ablage=None, frei=()):
    """Serves the folder on 127.0.0.1 at a free port; yields (origin, list of requested paths).
    ersatz answers some paths otherwise: {path: (status, content type, body)}; arten sends the
    files of some extensions as other types: {".wasm": "application/octet-stream"}; halten holds
    the answers to some paths until their event is set: {path: threading.Event}; langsam sends
    some paths at that many bytes a second: {path: rate}; ablage, a dict, takes what pages PUT,
    by path, and answers GETs of those paths with it. Every answer carries the site's security
    headers but those under the paths frei (pages of others, as a learning platform's own), and
    whatever the policy made the browser refuse fails the server's user as it ends: an inline
    script, a style attribute, code made from a string."""
    server = http.server.ThreadingHTTPServer(
        (SERVER, 0), functools.partial(_Handler, directory=os.fspath(ordner)))
    server.anfragen = []
    server.ersatz = ersatz or {}
    server.arten = arten or {}
    server.halten = halten or {}
    server.langsam = langsam or {}
    server.ablage = ablage
    server.sicherheit = SICHERHEIT
    server.frei = tuple(frei)
    server.berichte = []
    with im_hintergrund(server) as origin:
        yield origin, server.anfragen
    if server.berichte:
        raise Fehler("the page broke the site's security policy: " + "; ".join(server.berichte))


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


# What the build or a test waits for now: what a test that runs out of time names.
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


def ruhiges_bild(lesen, frist, was, passt=lambda bild: True, pause=0.05):
    """Reads a window's pixels with lesen() until two reads in a row agree and passt() takes the
    picture, and returns it: a window is drawn some time after it is shown, and a picture read
    before that is the background or the window before. When time runs out, the last picture is
    returned if it had settled (the caller's comparison then says what differs); otherwise the
    error says that the picture never settled."""
    ende = time.monotonic() + frist
    vorher = lesen()
    while True:
        time.sleep(pause)
        bild = lesen()
        if bild == vorher and passt(bild):
            return bild
        if time.monotonic() > ende:
            if bild == vorher:
                return bild
            raise Fehler(f"{was}: the picture was still changing after {frist} s")
        vorher = bild
