"""What the browser tests and the benchmark share: a local web server for the site folder that
notes every request, headless Chromium from Debian driven through WebDriver, and pictures of
the page as pixels."""

import functools
import os
import re

from app.web.bau import werkzeug
from tests import prozesse
# The server, the browser and the waiting are the build's too (app/web/bau/werkzeug.py).
from app.web.bau.werkzeug import (ARTEN, SERVER, SICHERHEIT, Fehler, chromium, im_hintergrund,
                                  warte, webserver)
from tests.png import lesen as png_lesen

__all__ = ["ARTEN", "SERVER", "SICHERHEIT", "Fehler", "chromium", "im_hintergrund", "warte", "webserver",
           "seitendateien", "js_datei", "js_beim_laden", "frist", "Bild"]


@functools.lru_cache(maxsize=None)
def seitendateien():
    """The names of the page's own files in the web folder beside index.html: its modules and its
    style sheet, as the build lists them (app/web/bau/seite.cmake)."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "web", "bau", "seite.cmake"),
              encoding="utf-8") as f:
        cmake = f.read()
    listen = dict(re.findall(r"set\((WEB_SEITE_\w+) ([^)$]*(?:\$\{\w+\}[^)$]*)*)\)", cmake))
    module = []
    for name in listen["WEB_SEITE_MODULE"].split():
        module += listen[name[2:-1]].split() if name.startswith("${") else [name]
    return frozenset(module + ["seite.css"])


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


_wache = None  # the time limit's last resort, for the test's current limit


def frist(sekunden, nachlauf=10):
    """A test that takes longer than sekunden fails, naming what it waited for last; one stuck in
    a call that does not return (a browser that no longer answers) prints where it is nachlauf
    seconds later and ends at once, with every process it started. A later call sets a new limit."""
    import faulthandler
    import signal
    import threading

    global _wache

    def abgelaufen(*_):
        raise Fehler(f"did not finish within {sekunden:.0f} s; last waiting for {werkzeug.schritt}")

    def festgefahren():
        print(f"did not end within {sekunden:.0f} s and {nachlauf:.0f} s more; where it stuck:", flush=True)
        faulthandler.dump_traceback(all_threads=True)
        prozesse.nachkommen_beenden()
        os._exit(1)
    signal.signal(signal.SIGALRM, abgelaufen)
    signal.alarm(max(1, int(sekunden)))
    if _wache:
        _wache.cancel()
    _wache = threading.Timer(sekunden + nachlauf, festgefahren)
    _wache.daemon = True
    _wache.start()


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
