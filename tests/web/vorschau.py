"""Tests what the page shows while the program loads (app/web/seite/vorschau.js): the start window
as a picture the program drew of itself at build time, at its place, with its counterpart for
screen readers, a press of "Weiter >" on it, and the bar of the loading's progress. The server
holds the program back until the test lets it go, so that "before the program runs" is a state
the test stands in, not a race.

  bild-*     the picture, the program held back, against the first live picture once it runs:
             the same pixels over the whole page (the bar hidden for the comparison) at the
             scales the build has pictures of, at 200 % zoom, in each engine; at a scale it has
             none of (110 %, a phone scaled to its width), the window's edges at the same place
             and the differing pixels counted; the picture shown the one the page's head asked
             for (its preload for the pixel ratio), and no other asked for
  druck-*    "Weiter >" pressed twice before the program runs, by the mouse, a finger, Enter, a
             screen reader: shown held down; once it runs, the first question and nothing more
  zugang-*   the counterpart before the program runs is the program's own once it runs: the
             same roles, names and places; the start window announced while the program loads,
             and not again when it runs
  reihenfolge the program's report of its start window drawn before the page knows that the
             program runs: the program takes over from the picture all the same
  fortschritt the program sent slowly: the bar and its value grow with the bytes received, its
             value reaches screen readers at most every three seconds, and it goes once the
             program runs

    python3 -m tests.web.vorschau SITE [--nur PART] [--mal N] [--zugleich N] [--bilder DIR]
"""

import contextlib
import os
import re
import threading

from tests import png
from tests.anzeige import befehl, ruhiges_bild
from tests.web import browser, seite, teile
from tests.web.seite import Bild, Fehler, js_beim_laden, js_datei, warte

PROGRAMM = "/webdesign-quiz.wasm"

# The program's reports as the test reads them: the windows drawn, the last counterpart.
MITSCHRIFT = js_datei("mitschrift")
# The counterpart as the page holds it: each element's role, name and place on the page.
ELEMENTE = js_datei("elemente")


@contextlib.contextmanager
def gehalten(site, **mehr):
    """The site served with the program held back: yields (origin, the event that lets it go)."""
    tor = threading.Event()
    try:
        with seite.webserver(site, halten={PROGRAMM: tor}, **mehr) as (origin, _):
            yield origin, tor
    finally:
        tor.set()


def oeffnen(b, origin):
    """Loads the page and waits for the picture of the start window and for the page's modules
    (the page shows its loading: the counterpart of the start window is in place), the program
    not yet run. The page's load does not wait for those modules, which the first ones import
    once they have run, and the picture, asked for by the page's head, may come before them."""
    b.laden(origin + "/index.html")
    warte(lambda: b.skript("const i = document.getElementById('startbild');"
                           "return document.readyState === 'complete' && i.complete && i.naturalWidth > 0"
                           " && (document.documentElement.dataset.verlauf || '').split(' ').includes('laden');"),
          was="the picture of the start window and the page's loading shown")
    b.skript(MITSCHRIFT)
    if b.skript("return (document.documentElement.dataset.verlauf || '').split(' ').includes('quiz')"):
        raise Fehler("the program ran although it was held back")


def laeuft(b):
    warte(lambda: b.skript("return (document.documentElement.dataset.verlauf || '').split(' ').includes('quiz')"), 60,
          "the program to take over from the picture")


def zwei_bilder_spaeter(b):
    """After two of the browser's frames (or, where the test cannot wait on frames, once the
    page's picture stands still): what the program did in the meantime is drawn."""
    if b.ist_chromium:
        b.t.execute_async_script("const fertig = arguments[0];"
                                 "requestAnimationFrame(() => requestAnimationFrame(() => fertig()));")
    else:
        ruhiges_bild(b.png, 10, "the page")


DESKTOP = (51, 51, 51)


def fensterkanten(bild):
    """Where the window stands in the picture: the first and last row and column, through the
    window's middle, that are not the desktop's."""
    mx, my = bild.breite // 2, bild.hoehe // 2
    spalte = [y for y in range(bild.hoehe) if bild(mx, y) != DESKTOP]
    zeile = [x for x in range(bild.breite) if bild(x, my) != DESKTOP]
    return (zeile[0], spalte[0], zeile[-1], spalte[-1]) if zeile and spalte else None


def erster_rahmen(b):
    """The start window's frame as the program placed it [x, y, width, height], CSS pixels."""
    return b.skript("const d = document.querySelector('#zugang [role=dialog]').getBoundingClientRect();"
                    "return [d.x, d.y, d.width, d.height].map(Math.round);")


def pruefe_vorab_geholt(b):
    """The page asked for the picture for this screen while it was read (a preload in its head),
    and for no other: the one its module shows."""
    geholt = b.skript("return performance.getEntriesByType('resource')"
                      ".filter((e) => /\\/start-\\d+\\.webp$/.test(e.name))"
                      ".map((e) => [e.name.split('/').pop(), e.initiatorType]);")
    gezeigt = b.skript("return [document.getElementById('startbild').getAttribute('src'), devicePixelRatio];")
    if geholt != [[gezeigt[0], "link"]]:
        raise Fehler(f"at a pixel ratio of {gezeigt[1]} the page shows {gezeigt[0]} and asked for "
                     f"(picture, by whom) {geholt}, expected that picture alone, by its preload")


def bild_und_live(b, u, name, genau=True):
    with gehalten(u.site) as (origin, tor):
        oeffnen(b, origin)
        pruefe_vorab_geholt(b)
        # The bar stands under the window only while the program loads: the comparison is of the rest.
        b.skript("document.getElementById('laden').style.visibility = 'hidden';")
        vorher_png = ruhiges_bild(b.png, 10, "the page with the picture")
        ort_vorher = erster_rahmen(b)
        tor.set()
        laeuft(b)
        zwei_bilder_spaeter(b)
        nachher_png = ruhiges_bild(b.png, 10, "the page with the program's window")
        ort_nachher = erster_rahmen(b)
        # The canvas a whole number of the screen's pixels high and wide: else it is drawn scaled.
        leinwand = b.skript("const r = document.getElementById('quiz').getBoundingClientRect();"
                            "const s = devicePixelRatio * (window.visualViewport ? visualViewport.scale : 1);"
                            "return [r.width * s, r.height * s];")
    for datei, daten in (("bild", vorher_png), ("live", nachher_png)):
        with open(os.path.join(u.bilder, f"vorschau-{name}-{datei}.png"), "wb") as f:
            f.write(daten)
    vorher, nachher = Bild.aus_png(vorher_png), Bild.aus_png(nachher_png)
    zeilen = vorher.zeilen(), nachher.zeilen()
    anders, stark = png.abweichende_pixel(*zeilen, schwelle=0), png.abweichende_pixel(*zeilen, schwelle=64)
    print(f"     {name}: {anders} pixels differ between the picture and the first live frame, {stark} by more than 64")
    if ort_vorher != ort_nachher:
        raise Fehler(f"the counterpart of the start window moved from {ort_vorher} to {ort_nachher}")
    if genau and any(abs(p - round(p)) > 0.01 for p in leinwand):
        raise Fehler(f"the canvas covers {leinwand} of the screen's pixels: drawn scaled, blurred")
    # The window's edges where the program puts them, to a pixel where the picture is drawn scaled.
    kanten = fensterkanten(vorher), fensterkanten(nachher)
    if None in kanten or max(abs(p - q) for p, q in zip(*kanten)) > (0 if genau else 1):
        raise Fehler(f"the window's edges [left, top, right, bottom] in the picture {kanten[0]}, once the program runs {kanten[1]}")
    if genau and anders:
        raise Fehler(f"{anders} pixels differ between the page's picture and the program's start window")
    skala = int(re.fullmatch(r"start-(\d+)\.webp", b.skript("return document.getElementById('startbild').getAttribute('src')"))[1])
    if not genau and skala == round(b.skript("return devicePixelRatio * visualViewport.scale") * 100):
        raise Fehler(f"the build has a picture at {skala} %, expected none")


def druck(b, u, wie):
    with gehalten(u.site) as (origin, tor):
        oeffnen(b, origin)
        x, y, breite, hoehe = b.skript("const r = document.querySelector('#zugang button').getBoundingClientRect();"
                                       "return [r.x, r.y, r.width, r.height];")
        mitte = (x + breite / 2, y + hoehe / 2)
        druecken = {
            "maus": lambda: b.klick(*mitte),
            "finger": lambda: b.tippe(*mitte),
            "taste": lambda: b.tasten("Enter"),
            # A screen reader activates the element itself: a click with no count of presses.
            "leser": lambda: b.skript("document.querySelector('#zugang button').click();"),
        }[wie]
        # The bar beside the window, not over it, where the page has room for it.
        ueber = b.skript("const a = document.getElementById('laden').getBoundingClientRect(),"
                         " f = document.getElementById('startfenster').getBoundingClientRect();"
                         "return a.bottom > f.top && a.top < f.bottom;")
        if ueber and wie != "finger":
            raise Fehler("the loading's bar stands over the window")
        druecken()
        warte(lambda: not b.skript("return document.getElementById('startknopf').hidden"),
              10, "the button shown held down")
        druecken()
        tor.set()
        laeuft(b)
        zwei_bilder_spaeter(b)
        gezeichnet = b.skript("return quizTest.gezeichnet")
        fenster = [f["name"] for f in b.skript("return quizTest.zugang").get("fenster", [])]
        b.foto(os.path.join(u.bilder, f"vorschau-druck-{wie}.png"))
    # The start window may be drawn under the picture; the question takes over from it, alone.
    if gezeichnet not in ([[2, False]], [[1, True], [2, False]]) or len(fenster) != 1 \
            or fenster[0] == "Grundlagen des Webdesigns":
        raise Fehler(f"after a press before the program ran, the windows drawn (and whether the picture stood) "
                     f"{gezeichnet}, expected the first question, alone, taking over from the picture; showing {fenster}")


# The page learns that the program runs only once the program has drawn its start window: the
# page's hand-over (vorschau.js: ladeanzeige.laeuft) is held back until the program's first report
# of a window drawn has been heard.
SPAETER_LAEUFT = """
import("./vorschau.js").then(({ladeanzeige}) => {
  const laeuft = ladeanzeige.laeuft;
  ladeanzeige.laeuft = (weiter) => addEventListener("quizgezeichnet", () => setTimeout(() => {
    window.quizLaeuftSpaet = true;
    laeuft.call(ladeanzeige, weiter);
  }), {once: true});
}).then(() => arguments[0]());
"""


def reihenfolge(b, u):
    with gehalten(u.site) as (origin, tor):
        oeffnen(b, origin)
        b.t.execute_async_script(SPAETER_LAEUFT)
        tor.set()
        warte(lambda: b.skript("return window.quizLaeuftSpaet === true"), 60,
              "the program's report of its start window drawn, and then the loader's word that it runs")
        warte(lambda: b.skript("return (document.documentElement.dataset.verlauf || '').split(' ').includes('quiz')"), 10,
              "the program to take over from the picture although it had drawn its window before the page "
              "knew that it runs")


def zugang(b, u, name):
    with gehalten(u.site) as (origin, tor):
        oeffnen(b, origin)
        vorher = b.skript(ELEMENTE)
        warte(lambda: b.skript("return document.getElementById('ansage').textContent"), 10,
              "the start window announced")
        b.skript("quizTest.ansagen = [];")
        tor.set()
        laeuft(b)
        warte(lambda: b.skript("return !document.getElementById('vorab-zugang')"), 10,
              "the program's counterpart in place of the build's")
        zwei_bilder_spaeter(b)
        nachher = b.skript(ELEMENTE)
        angesagt = b.skript("return quizTest.ansagen")
    if not vorher or vorher[0][:2] != ["fenster", "Grundlagen des Webdesigns"]:
        raise Fehler(f"before the program ran, the counterpart was {vorher}")
    if vorher != nachher:
        raise Fehler(f"{name}: the counterpart before the program ran {vorher}, once it ran {nachher}")
    if angesagt:
        raise Fehler(f"the start window was announced again when the program took over: {angesagt!r}")


def fortschritt(b, u, name):
    groesse = os.path.getsize(os.path.join(u.site, PROGRAMM.lstrip("/")))
    # About five seconds for the program.
    with seite.webserver(u.site, langsam={PROGRAMM: groesse / 5}) as (origin, _):
        # When the page gives screen readers a new value, on its own clock, from its first.
        b.cdp("Page.addScriptToEvaluateOnNewDocument", source=WERTE)
        b.laden(origin + "/index.html")
        staende = []

        def beobachten():
            stand = b.skript("const l = document.getElementById('ladebalken');"
                             "if (!l || !document.getElementById('laden')) return null;"  # the page still being read
                             "return [performance.now(), l.firstElementChild.style.width,"
                             " l.getAttribute('aria-valuenow'), document.getElementById('ladezahl').textContent,"
                             " document.getElementById('laden').hidden, (document.documentElement.dataset.verlauf || '').split(' ').includes('quiz')];")
            if stand is None:
                return False
            if not staende or stand[1:] != staende[-1][1:]:
                staende.append(stand)
                if not stand[5] and 40 <= float(stand[1].rstrip("%") or 0) <= 70 and not gezeigt:
                    gezeigt.append(stand)
                    # To look at: taken at once, the bar moving.
                    with open(os.path.join(u.bilder, f"vorschau-{name}-waehrenddessen.png"), "wb") as f:
                        f.write(b.png())
            return stand[5]
        gezeigt = []
        warte(beobachten, 60, "the program to run")
        b.foto(os.path.join(u.bilder, f"vorschau-{name}-danach.png"))
    laden = [s for s in staende if not s[4] and not s[5]]
    breiten = [float(s[1].rstrip("%") or 0) for s in laden]
    if len({w for w in breiten if 0 < w < 100}) < 3 or breiten != sorted(breiten):
        raise Fehler(f"the bar did not grow with the bytes: {breiten}")
    if not any(" von " in s[3] and s[3].endswith(" MB") for s in laden):
        raise Fehler(f"the bar's line never said how much had come: {[s[3] for s in laden]}")
    werte = [(zeit, wert) for zeit, wert in b.skript("return quizWerte")]
    zwischen = [(b2[0] - a[0], b2[1]) for a, b2 in zip(werte, werte[1:]) if b2[1] != "100"]
    if len(werte) < 2 or any(abstand < 2900 for abstand, _ in zwischen):
        raise Fehler(f"the bar's value for screen readers: {werte} (at most every 3 s, and more than once)")
    if not staende[-1][4]:
        raise Fehler("the bar stayed once the program ran")


WERTE = js_beim_laden("werte")


class Umgebung:
    def __init__(self, site, bilder):
        self.site, self.bilder = site, bilder


def mit(browser_, teil):
    def laufen(u):
        with browser_() as b:
            teil(b, u)
    return laufen


TELEFON = dict(groesse=(390, 844), skalierung=3, mobil=True)
# A laptop's page at 200 % zoom: half as many CSS pixels, each two device pixels.
ZOOM = dict(groesse=(640, 400), skalierung=2)
TEILE = {
    "bild-chromium-100": ("Chromium at 100 %: picture and first live frame agree",
                          mit(browser.chromium, lambda b, u: bild_und_live(b, u, "chromium-100"))),
    "bild-chromium-125": ("Chromium at 125 %",
                          mit(lambda: browser.chromium(groesse=(1280, 803), skalierung=1.25),
                              lambda b, u: bild_und_live(b, u, "chromium-125"))),
    "bild-chromium-110": ("Chromium at 110 %, a scale with no picture: the window at the same place",
                          mit(lambda: browser.chromium(skalierung=1.1),
                              lambda b, u: bild_und_live(b, u, "chromium-110", genau=False))),
    "bild-zoom": ("Chromium, the page at 200 % zoom (moved into the page)",
                  mit(lambda: browser.chromium(**ZOOM), lambda b, u: bild_und_live(b, u, "zoom-200"))),
    "bild-telefon": ("Chromium as a phone, 390 x 844 at 3x, scaled to its screen",
                     mit(lambda: browser.chromium(**TELEFON), lambda b, u: bild_und_live(b, u, "telefon", genau=False))),
    "bild-firefox": ("Firefox at 100 %", mit(browser.firefox, lambda b, u: bild_und_live(b, u, "firefox"))),
    "bild-webkit": ("WebKit at 100 %", mit(browser.webkit, lambda b, u: bild_und_live(b, u, "webkit"))),
    "druck-maus": ("a click on the picture's button, twice", mit(browser.chromium, lambda b, u: druck(b, u, "maus"))),
    "druck-finger": ("a tap on the phone, twice",
                     mit(lambda: browser.chromium(**TELEFON), lambda b, u: druck(b, u, "finger"))),
    "druck-taste": ("Enter, twice", mit(browser.chromium, lambda b, u: druck(b, u, "taste"))),
    "druck-leser": ("a screen reader's activation, twice", mit(browser.chromium, lambda b, u: druck(b, u, "leser"))),
    "druck-firefox": ("Firefox: a click, twice", mit(browser.firefox, lambda b, u: druck(b, u, "maus"))),
    # No room under the window for the bar, which then stands over the window's foot.
    "druck-klein": ("a click on a page just as high as the window, twice",
                    mit(lambda: browser.chromium(groesse=(900, 640)), lambda b, u: druck(b, u, "maus"))),
    "reihenfolge": ("the start window drawn before the page knows that the program runs",
                    mit(browser.chromium, reihenfolge)),
    "zugang-chromium": ("the counterpart before and once the program runs",
                        mit(browser.chromium, lambda b, u: zugang(b, u, "chromium"))),
    "zugang-telefon": ("the same on the phone", mit(lambda: browser.chromium(**TELEFON), lambda b, u: zugang(b, u, "telefon"))),
    "zugang-zoom": ("the same at 200 % zoom", mit(lambda: browser.chromium(**ZOOM), lambda b, u: zugang(b, u, "zoom"))),
    "fortschritt": ("the bar grows with the bytes and goes",
                    mit(browser.chromium, lambda b, u: fortschritt(b, u, "fortschritt"))),
    "fortschritt-telefon": ("the bar on the phone",
                            mit(lambda: browser.chromium(**TELEFON), lambda b, u: fortschritt(b, u, "fortschritt-telefon"))),
}


def main(argv):
    a = teile.befehlszeile(argv, __doc__, TEILE)
    fehler = teile.ausfuehren(TEILE, lambda: contextlib.nullcontext(Umgebung(os.path.abspath(a.site), a.bilder)), a)
    if not a.teil:
        print(f"vorschau: {'all passed' if not fehler else f'{fehler} failed'}")
    return 1 if fehler else 0


if __name__ == "__main__":
    befehl(main, "vorschau")
