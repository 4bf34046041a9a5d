"""The three browser engines the quiz is tested in, behind one small interface: Chromium (headless,
through WebDriver and its DevTools protocol), Firefox ESR (through its own Marionette protocol)
and WebKit (WebKitGTK's WebDriver with its MiniBrowser). Firefox has no WebGL without a display,
so Firefox and WebKit run on an X display of the test's own, whose pixels the tests read.

Every browser answers: laden(url), skript(js, *args), klick(x, y) (a real left click at a page
position in CSS pixels), tasten(*names) (real key presses), foto(file) (the page as the user sees
it, once it has settled) and ausschnitt(x, y, w, h) (the page's pixels there, as a Bild in device
pixels).
"""
import base64
import contextlib
import os
import re
import tempfile
import time

from tests import png
from tests.web import seite
from tests.anzeige import Anzeige, ruhiges_bild
from tests.web.marionette import Firefox
from tests.web.seite import Bild, Fehler, warte

# The keys of the walk and of the random pupil as WebDriver key values; a modifier is held while
# the key is pressed.
TASTEN = {"Tab": ["\ue004"], "Shift+Tab": ["\ue008", "\ue004"], "Space": [" "], "Down": ["\ue015"],
          "Enter": ["\ue007"], "Up": ["\ue013"], "Left": ["\ue012"], "Right": ["\ue014"], "Escape": ["\ue00c"]}
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


def klick_aktionen(x, y):
    return [{"type": "pointer", "id": "maus", "parameters": {"pointerType": "mouse"}, "actions": [
        {"type": "pointerMove", "x": int(round(x)), "y": int(round(y)), "origin": "viewport", "duration": 0},
        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]


def tasten_aktionen(*namen):
    schritte = []
    for name in namen:
        werte = TASTEN[name]
        schritte += [{"type": "keyDown", "value": w} for w in werte]
        schritte += [{"type": "keyUp", "value": w} for w in reversed(werte)]
    return [{"type": "key", "id": "tastatur", "actions": schritte}]


class Browser:
    name = ""
    ist_chromium = False

    def laden(self, url):
        raise NotImplementedError

    def skript(self, js, *args):
        raise NotImplementedError

    def aktionen(self, quellen):
        raise NotImplementedError

    def klick(self, x, y):
        self.aktionen(klick_aktionen(x, y))

    def tasten(self, *namen):
        self.aktionen(tasten_aktionen(*namen))

    def png(self):
        """The page as the user sees it now, as a PNG file's bytes."""
        raise NotImplementedError

    def foto(self, datei):
        """Saves the page's settled picture: the canvas is drawn some time after a change."""
        with open(datei, "wb") as f:
            f.write(ruhiges_bild(self.png, 10, f"{self.name}'s page for {os.path.basename(datei)}"))

    def ausschnitt(self, x, y, breite, hoehe):
        raise NotImplementedError

    def rahmen(self, pfad):
        """Scripts run from now on in a frame of the page: pfad numbers the frame at each level
        (an empty one is the page itself)."""
        raise NotImplementedError


class Selenium:
    """What Chromium and WebKit have in common: Selenium's WebDriver client, self.t."""

    def laden(self, url):
        self.t.get(url)

    def skript(self, js, *args):
        return self.t.execute_script(js, *args)

    def aktionen(self, quellen):
        self.t.execute("actions", {"actions": quellen})
        self.t.execute("clearActionState")

    def png(self):
        return self.t.get_screenshot_as_png()

    def rahmen(self, pfad):
        self.t.switch_to.default_content()
        for nummer in pfad:
            self.t.switch_to.frame(nummer)


class Chromium(Selenium, Browser):
    """Headless Chromium through WebDriver; its DevTools protocol reads the accessibility tree,
    emulates touch and cuts pixels out of the page."""

    name = "Chromium"
    ist_chromium = True

    def __init__(self, treiber):
        self.t = treiber

    def cdp(self, befehl, **parameter):
        return self.t.execute_cdp_cmd(befehl, parameter)

    def ausschnitt(self, x, y, breite, hoehe):
        antwort = self.cdp("Page.captureScreenshot", format="png",
                           clip={"x": x, "y": y, "width": breite, "height": hoehe, "scale": 1})
        return Bild.aus_png(base64.b64decode(antwort["data"]))

    def tippe(self, x, y, halten=0.0):
        """A finger's tap (or, with halten, a long press) at a page position, CSS pixels."""
        punkt = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=punkt)
        if halten:
            time.sleep(halten)
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def wische(self, von, nach, schritte=8):
        """A swipe from one page position to another."""
        self.cdp("Input.dispatchTouchEvent", type="touchStart",
                 touchPoints=[{"x": von[0], "y": von[1], "id": 1}])
        for i in range(1, schritte + 1):
            x = von[0] + (nach[0] - von[0]) * i / schritte
            y = von[1] + (nach[1] - von[1]) * i / schritte
            self.cdp("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": x, "y": y, "id": 1}])
            time.sleep(0.016)
        # The finger rests before it lifts: the page stops where it is, without a fling.
        time.sleep(0.3)
        self.cdp("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": nach[0], "y": nach[1], "id": 1}])
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def rad(self, x, y, dx, dy):
        """The mouse wheel turned at a page position, by CSS pixels."""
        self.cdp("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=dx, deltaY=dy)

    def spreize(self, x, y, von, bis, schritte=15):
        """Two fingers that touch the page at a position, von CSS pixels apart side by side, and
        move apart (or together) until they are bis apart."""
        def finger(abstand):
            return [{"x": x - abstand / 2, "y": y, "id": 1}, {"x": x + abstand / 2, "y": y, "id": 2}]
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=finger(von))
        for i in range(1, schritte + 1):
            self.cdp("Input.dispatchTouchEvent", type="touchMove", touchPoints=finger(von + (bis - von) * i / schritte))
            time.sleep(0.016)
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def groesse(self, breite, hoehe, skalierung, mobil):
        """The page's size and the screen's pixel ratio change, as when a tablet is turned or a
        page zoomed."""
        self.cdp("Emulation.setDeviceMetricsOverride", width=breite, height=hoehe, deviceScaleFactor=skalierung,
                 mobile=mobil)

    def meldungen(self):
        return [e["message"] for e in self.t.get_log("browser") if e["level"] == "SEVERE"]


class XBrowser(Browser):
    """A browser on an X display of the test's own: its pixels are read from the X server, at
    the place on the screen where the page's top left corner stands (found once, by a marker)."""

    def __init__(self, anzeige):
        from Xlib import X, display
        self.X = X
        self.dpy = display.Display(anzeige.name)
        self.root = self.dpy.screen().root
        self.ecke = None

    def seitenecke(self):
        """Where the page's top left corner stands on the screen: a marker of a colour that
        nothing else on the page has is put there and looked for."""
        farbe = (3, 141, 59)
        self.skript("""
            const m = document.createElement('div');
            m.id = 'testmarke';
            m.style.cssText = 'position:fixed;left:0;top:0;width:24px;height:24px;z-index:2147483647;'
                + 'pointer-events:none;background:rgb(' + arguments[0].join(',') + ')';
            document.documentElement.append(m);""", list(farbe))
        g = self.root.get_geometry()
        # A row of the marker in the X server's pixels: blue, green, red and a byte of padding.
        zeile = re.compile(re.escape(bytes([farbe[2], farbe[1], farbe[0]])).join([b"(?:", b".){24}"]), re.DOTALL)

        def finden():
            roh = self.root.get_image(0, 0, g.width, g.height, self.X.ZPixmap, 0xffffffff).data
            treffer = next((m.start() for m in zeile.finditer(roh) if m.start() % 4 == 0), None)
            return None if treffer is None else ((treffer // 4) % g.width, (treffer // 4) // g.width)
        try:
            ecke = warte(finden, 30, f"the marker in {self.name}'s window on the screen")
        finally:
            self.skript("document.getElementById('testmarke').remove();")
        # The screen shows the page some time after it changed: until the marker has gone from
        # it, it is not the page's picture.
        warte(lambda: self.root.get_image(ecke[0], ecke[1], 1, 1, self.X.ZPixmap, 0xffffffff).data[:3]
              != bytes([farbe[2], farbe[1], farbe[0]]), 30, f"the marker to go from {self.name}'s window")
        self.ecke = ecke
        return ecke

    def ausschnitt(self, x, y, breite, hoehe):
        if self.ecke is None:
            self.seitenecke()
        roh = self.root.get_image(self.ecke[0] + int(x), self.ecke[1] + int(y), breite, hoehe,
                                  self.X.ZPixmap, 0xffffffff).data
        return Bild(breite, hoehe, png.aus_bgrx(roh))

    def fenster_groesse(self, breite, hoehe):
        """Sizes the browser's window so that its page is breite x hoehe CSS pixels."""
        for _ in range(3):
            innen = self.skript("return [window.innerWidth, window.innerHeight];")
            if innen == [breite, hoehe]:
                return
            r = self.fensterrechteck()
            self.fensterrechteck(r["width"] + breite - innen[0], r["height"] + hoehe - innen[1])
            time.sleep(0.2)
        raise Fehler(f"{self.name}: the page is {innen}, not {breite} x {hoehe}")


class FirefoxBrowser(XBrowser):
    name = "Firefox"

    def __init__(self, anzeige, firefox):
        super().__init__(anzeige)
        self.ff = firefox

    def laden(self, url):
        self.ff.m("WebDriver:Navigate", url=url)

    def skript(self, js, *args):
        return self.ff.m("WebDriver:ExecuteScript", script=js, args=list(args))["value"]

    def aktionen(self, quellen):
        self.ff.m("WebDriver:PerformActions", actions=quellen)
        self.ff.m("WebDriver:ReleaseActions")

    def png(self):
        return base64.b64decode(self.ff.m("WebDriver:TakeScreenshot", full=False)["value"])

    def rahmen(self, pfad):
        self.ff.m("WebDriver:SwitchToFrame", id=None)
        for nummer in pfad:
            self.ff.m("WebDriver:SwitchToFrame", id=nummer)

    def fensterrechteck(self, breite=None, hoehe=None):
        if breite is None:
            return self.ff.m("WebDriver:GetWindowRect")
        return self.ff.m("WebDriver:SetWindowRect", x=0, y=0, width=breite, height=hoehe)


class WebKitBrowser(Selenium, XBrowser):
    name = "WebKit"

    def __init__(self, anzeige, treiber):
        super().__init__(anzeige)
        self.t = treiber

    def fensterrechteck(self, breite=None, hoehe=None):
        if breite is None:
            return self.t.get_window_rect()
        return self.t.set_window_rect(0, 0, breite, hoehe)


def ohne_eigenen_bus(env):
    """Without a D-Bus session a GTK browser starts one of its own (dbus-launch), which outlives
    it; a test that wants one runs the browser in one (dbus-run-session)."""
    env.setdefault("DBUS_SESSION_BUS_ADDRESS", "disabled:")
    return env


@contextlib.contextmanager
def chromium(sprache="de-DE", groesse=(1280, 800), skalierung=1, mobil=False):
    with seite.chromium(sprache, groesse, skalierung, mobil) as t:
        yield Chromium(t)


@contextlib.contextmanager
def firefox(sprache="de-DE", groesse=(1280, 800)):
    """Firefox ESR on an X display of its own (Mesa's software GL draws its WebGL)."""
    with Anzeige(groesse[0] + 200, groesse[1] + 300) as anzeige:
        ff = Firefox(ohne_eigenen_bus(anzeige.umgebung()), sprache)
        try:
            b = FirefoxBrowser(anzeige, ff)
            b.fenster_groesse(*groesse)
            yield b
        finally:
            ff.beenden()


@contextlib.contextmanager
def webkit(sprache="de-DE", groesse=(1280, 800)):
    """WebKitGTK's MiniBrowser, started by its WebDriver, on an X display of its own. The browser
    takes its language from the process's locale."""
    from selenium import webdriver
    from selenium.webdriver.remote.webdriver import WebDriver
    from selenium.webdriver.webkitgtk.service import Service
    locale = sprache.replace("-", "_") + ".UTF-8"
    with Anzeige(groesse[0] + 200, groesse[1] + 300) as anzeige, \
            tempfile.NamedTemporaryFile(prefix="quiz-webkit-", suffix=".log") as log:
        optionen = webdriver.WebKitGTKOptions()
        optionen.binary_location = MINIBROWSER
        optionen.add_argument("--automation")
        env = ohne_eigenen_bus(anzeige.umgebung(LANG=locale, LC_ALL=locale, LANGUAGE=sprache.replace("-", "_")))
        dienst = Service("/usr/bin/WebKitWebDriver", env=env, log_path=log.name)
        dienst.start()
        try:
            t = WebDriver(command_executor=dienst.service_url, options=optionen)
            try:
                b = WebKitBrowser(anzeige, t)
                b.fenster_groesse(*groesse)
                yield b
            finally:
                t.quit()
        finally:
            dienst.stop()
