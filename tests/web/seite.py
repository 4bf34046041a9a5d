"""What the browser tests and the benchmark share: a local web server for the site folder that
notes every request, headless Chromium from Debian driven through WebDriver, screenshots read
back as pixels, and the quiz's read-only report (window.quizZustand, app/plattform_web.cpp)."""

import base64
import contextlib
import functools
import http.server
import os
import socket
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from png import lesen as png_lesen  # noqa: E402

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder

SERVER = "127.0.0.1"


class Fehler(AssertionError):
    pass


# --- web server -------------------------------------------------------------------------------

class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass

    def send_head(self):
        self.server.anfragen.append(self.path)
        return super().send_head()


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
def webserver(ordner):
    """Serves the folder on 127.0.0.1 at a free port; yields (origin, list of requested paths)."""
    server = http.server.ThreadingHTTPServer(
        (SERVER, 0), functools.partial(_Handler, directory=os.fspath(ordner)))
    server.anfragen = []
    with im_hintergrund(server) as origin:
        yield origin, server.anfragen


# --- browser ----------------------------------------------------------------------------------

@contextlib.contextmanager
def chromium(sprache="de-DE", groesse=(1280, 800), skalierung=1):
    """Headless Chromium with the given browser language, window size and device pixel ratio.
    WebGL runs on SwiftShader, Chromium's own software renderer: there is no GPU here."""
    # WebDriver reaches chromedriver under the name "localhost", which an installed system lists
    # in /etc/hosts; without it every start waits 30 s and says only that it cannot connect.
    try:
        socket.getaddrinfo("localhost", None)
    except socket.gaierror as fehler:
        raise Fehler(f'the name "localhost" does not resolve ({fehler}): /etc/hosts lacks it')
    optionen = webdriver.ChromeOptions()
    optionen.binary_location = "/usr/bin/chromium"
    with tempfile.TemporaryDirectory(prefix="quiz-chromium-") as profil:
        for schalter in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                         "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync",
                         "--disable-default-apps", "--disable-extensions",
                         "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                         "--hide-scrollbars", f"--user-data-dir={profil}",
                         f"--lang={sprache}", f"--window-size={groesse[0]},{groesse[1]}",
                         f"--force-device-scale-factor={skalierung}"):
            optionen.add_argument(schalter)
        optionen.add_experimental_option("prefs", {"intl.accept_languages": sprache})
        optionen.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        optionen.page_load_strategy = "none"
        treiber = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=optionen)
        try:
            # The page's own size, whatever the browser's window frame takes.
            treiber.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": groesse[0], "height": groesse[1], "deviceScaleFactor": skalierung,
                "mobile": False})
            yield treiber
        finally:
            treiber.quit()


def warte(bedingung, zeit=30.0, was="condition"):
    """Polls until bedingung() is true (returns its value); fails with was after zeit seconds."""
    ende = time.monotonic() + zeit
    while True:
        wert = bedingung()
        if wert:
            return wert
        if time.monotonic() > ende:
            raise Fehler(f"timed out after {zeit:.0f} s waiting for {was}")
        time.sleep(0.02)


def zustand(treiber):
    return treiber.execute_script("return window.quizZustand ? window.quizZustand() : null;")


def sichtbar(treiber):
    """The windows the program shows; the report lists them with name, title and places."""
    z = zustand(treiber)
    return None if z is None else z["sichtbar"]


def leinwand(treiber):
    """Where the quiz's canvas lies in the page (CSS pixels): left, top."""
    r = treiber.execute_script(
        "const r = document.getElementById('quiz').getBoundingClientRect(); return [r.left, r.top];")
    return r[0], r[1]


def klick(treiber, x, y):
    """A real left click at page position x, y (CSS pixels), as the mouse gives it."""
    aktion = ActionBuilder(treiber)
    aktion.pointer_action.move_to_location(int(round(x)), int(round(y)))
    aktion.pointer_action.click()
    aktion.perform()


def tasten(treiber, *folge):
    ActionChains(treiber).send_keys(*folge).perform()


# --- screenshots ------------------------------------------------------------------------------

class Bild:
    """A PNG screenshot as RGB pixels."""

    def __init__(self, png):
        self.png = png
        self.breite, self.hoehe, self.pixel = _png_lesen(png)

    def __call__(self, x, y):
        i = (y * self.breite + x) * 3
        return tuple(self.pixel[i:i + 3])


def bildschirmfoto(treiber, datei):
    """The whole page as the user sees it, saved as a PNG file."""
    with open(datei, "wb") as f:
        f.write(treiber.get_screenshot_as_png())


def ausschnitt(treiber, x, y, breite, hoehe):
    """The pixels of a rectangle of the page, given in CSS pixels; the picture has device pixels."""
    antwort = treiber.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "clip": {"x": x, "y": y, "width": breite, "height": hoehe, "scale": 1}})
    return Bild(base64.b64decode(antwort["data"]))


def _png_lesen(png):
    """Decodes the PNGs that Chromium writes, dropping their alpha."""
    breite, hoehe, bpp, zeilen = png_lesen(png)
    rgb = bytearray()
    for z in zeilen:
        if bpp == 3:
            rgb += z
        else:
            for i in range(0, len(z), 4):
                rgb += z[i:i + 3]
    return breite, hoehe, rgb
