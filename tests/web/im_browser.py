#!/usr/bin/python3
"""Tests the quiz's web folder in headless Chromium, as a pupil would use it: served from
127.0.0.1, every window clicked with real mouse and key events on the page at the places of its
controls. Checks that no request leaves the local server, that the page says what it does
(loading, cannot run, over), that each window stands framed at its place with its size (measured
in the page's pixels), that only one is visible at a time, the evaluation's texts in German and
English, and that "Ende" ends the quiz visibly. Screenshots go to the pictures folder.

    im_browser.py SITE [--bilder DIR]
"""

import argparse
import json
import os
import sys
import time

from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import seite  # noqa: E402
from seite import Fehler, warte  # noqa: E402
from anzeige import ruhiges_bild  # noqa: E402

# The windows, in twips (15 twips make a pixel): client area at (4020, y), 7905 x 5625.
FENSTER_X, FENSTER_B, FENSTER_H = 4020, 7905, 5625
TITEL_START, TITEL_AUSWERTUNG = "Grundlagen des Webdesigns", "Auswertung:"
WEITER = (6720, 4920, 1155, 675)
ENDE = (6660, 4860, 1215, 735)
RICHTIG = [4, 4, 3, 3, 2, 3, 1, 3, 4, 1, 4, 3]
# The options' boxes (y, height); all begin at x = 360. Questions 7 and 12 have their own.
OPTIONEN = {n: [(2460, 372), (3000, 372), (3540, 372), (4080, 372)] for n in range(1, 13)}
OPTIONEN[7] = [(2340, 552), (3060, 372), (3600, 552), (4320, 495)]
OPTIONEN[12] = [(2400, 372), (3060, 372), (3720, 435), (4380, 435)]
RECHTE_ANTWORTEN = 7  # of twelve: 58,33 %
# The two navy rules: the height of the top one and the place of the right one, twips.
LINIEN = {"Form1": (300, 7620), "Frage": (240, 7680), "Auswertung": (240, 7680)}
NAVY = (0, 0, 128)


def px(twips):
    return round(twips / 15)


def fenster_y(name):
    return 3015 if name in ("Form1", "Frage1") else 3105


def erwartete_innen(name):
    return [px(FENSTER_X), px(fenster_y(name)), px(FENSTER_X + FENSTER_B) - px(FENSTER_X),
            px(fenster_y(name) + FENSTER_H) - px(fenster_y(name))]


def frage_nummer(titel):
    assert titel.startswith("Frage ") and titel.endswith(":"), titel
    return int(titel[6:-1])


class Lauf:
    """One run of the quiz in one browser: follows the windows through the quiz's report."""

    def __init__(self, treiber, origin, bilder, name):
        self.t, self.origin, self.bilder, self.name = treiber, origin, bilder, name
        self.titel = []
        self.anzeigen = -1
        self.doppelklick = 0.5
        self.gezeigt_um = 0.0

    def laden(self):
        self.t.get(self.origin + "/index.html")
        self.naechstes_fenster()
        verlauf = self.t.execute_script("return window.quizVerlauf;")
        if verlauf[:1] != ["laden"] or verlauf[-1:] != ["quiz"]:
            raise Fehler(f"the page did not show its loading state, then the quiz: {verlauf}")
        self.pruefe_titel_der_seite()

    def pruefe_titel_der_seite(self):
        titel = self.t.execute_script("return [document.title, document.documentElement.lang];")
        if titel != [TITEL_START, "de"]:
            raise Fehler(f"page title and language: {titel}")

    def sichtbar(self):
        fenster = seite.sichtbar(self.t)
        if fenster is not None and len(fenster) > 1:
            raise Fehler(f"two windows visible at once: {[f['titel'] for f in fenster]}")
        return fenster

    def naechstes_fenster(self):
        """Waits for the next window to be shown; returns its report."""
        def neues():
            z = seite.zustand(self.t)
            if z is None or z["anzeigen"] <= self.anzeigen:
                return None
            fenster = self.sichtbar()
            return (z, fenster[0]) if fenster else None
        z, fenster = warte(neues, 60, f"the next window after {self.titel[-1:]}")
        self.anzeigen = z["anzeigen"]
        self.doppelklick = z["doppelklickMs"] / 1000
        self.gezeigt_um = time.monotonic()
        self.titel.append(fenster["titel"])
        self.pruefe_platz(fenster)
        return fenster

    def pruefe_platz(self, fenster):
        """The window stands framed at its place, with its size: as the program says, and as
        the page's pixels show."""
        innen = erwartete_innen(fenster["name"])
        if fenster["innen"] != innen or fenster["vollbild"]:
            raise Fehler(f"{fenster['titel']}: client area {fenster['innen']} (full page: "
                         f"{fenster['vollbild']}), expected {innen}")
        r, i = fenster["rahmen"], fenster["innen"]
        if not (r[0] <= i[0] and r[1] < i[1] and r[0] + r[2] >= i[0] + i[2]
                and r[1] + r[3] >= i[1] + i[3]):
            raise Fehler(f"{fenster['titel']}: no frame around the window: {r} around {i}")
        # On the page: the client area's place from the two navy rules, which the window draws
        # at known places; the frame's outer edges against the page's background. The window is
        # drawn in a frame after the one that shows it: the page's pixels are read once settled.
        lx, ly = seite.leinwand(self.t)
        x0, y0 = lx + innen[0], ly + innen[1]
        linie1_y, linie2_x = LINIEN[fenster["name"] if fenster["name"] in LINIEN else "Frage"]
        erwartet = [x0, y0, lx + r[0], ly + r[1], r[2], r[3]]

        def lesen():
            return (Streifen(self.t, x0 + 400, y0 + 100, 180, 1), Streifen(self.t, x0 + 460, y0 - 20, 1, 60),
                    Streifen(self.t, lx + 2, ly + 2, 1, 1), Streifen(self.t, lx, y0 + 100, 1100, 1),
                    Streifen(self.t, x0 + 100, ly, 1, 700))

        def messen(streifen):
            zeile, spalte, ecke, quer, hoch = streifen
            hintergrund = ecke.pixel[0]
            if zeile.mitte(NAVY) is None or spalte.mitte(NAVY) is None:
                return None
            links, oben = lx + quer.erstes_nicht(hintergrund), ly + hoch.erstes_nicht(hintergrund)
            return [x0 + 400 + zeile.mitte(NAVY) - px(linie2_x), y0 - 20 + spalte.mitte(NAVY) - px(linie1_y),
                    links, oben, lx + quer.letztes_nicht(hintergrund) + 1 - links,
                    ly + hoch.letztes_nicht(hintergrund) + 1 - oben]

        def passt(streifen):
            gemessen = messen(streifen)
            return gemessen is not None and gemessen[:2] == erwartet[:2] \
                and all(abs(a - b) <= 1 for a, b in zip(gemessen[2:], erwartet[2:]))

        gemessen = messen(ruhiges_bild(lesen, 10, f"the page's pixels of {fenster['titel']}", passt))
        if gemessen is None:
            raise Fehler(f"{fenster['titel']}: no navy rule on the page where the window draws them")
        if gemessen[:2] != erwartet[:2]:
            raise Fehler(f"{fenster['titel']}: on the page the client area begins at {gemessen[:2]}, "
                         f"expected {erwartet[:2]}")
        if any(abs(a - b) > 1 for a, b in zip(gemessen[2:], erwartet[2:])):
            raise Fehler(f"{fenster['titel']}: on the page the frame is {gemessen[2:]}, expected {erwartet[2:]}")

    def warte_doppelklick(self):
        # The program ignores a click on "Weiter >" that comes within a double-click interval
        # of the window's showing (the rest of a double click): a pupil cannot be faster.
        rest = self.gezeigt_um + self.doppelklick + 0.1 - time.monotonic()
        if rest > 0:
            time.sleep(rest)

    def klick_twips(self, fenster, x, y, w, h, rand_x=None):
        lx, ly = seite.leinwand(self.t)
        cx = x + (w / 2 if rand_x is None else rand_x)
        seite.klick(self.t, lx + fenster["innen"][0] + cx / 15, ly + fenster["innen"][1] + (y + h / 2) / 15)

    def foto(self, name):
        if self.bilder:
            seite.bildschirmfoto(self.t, os.path.join(self.bilder, f"{self.name}-{name}.png"))

    def ende_pruefen(self):
        warte(lambda: self.t.execute_script(
            "return !document.getElementById('ende').hidden"
            " && getComputedStyle(document.getElementById('quiz')).display === 'none';"),
            10, "the page to say that the quiz is over")
        text = self.t.execute_script("return document.getElementById('ende').innerText;")
        if "Das Quiz ist beendet." not in text or "neu" not in text:
            raise Fehler(f"end text: {text!r}")
        if seite.sichtbar(self.t):
            raise Fehler(f"windows left after the end: {seite.sichtbar(self.t)}")
        self.foto("ende")


class Streifen:
    """A row or column of the page's pixels, in CSS pixels whatever the device pixel ratio."""

    def __init__(self, t, x, y, breite, hoehe):
        bild = seite.ausschnitt(t, x, y, breite, hoehe)
        f = bild.breite // breite
        self.f = f
        self.pixel = [bild(i, 0) for i in range(bild.breite)] if hoehe == 1 else \
            [bild(0, i) for i in range(bild.hoehe)]

    def __eq__(self, anderer):
        return self.pixel == anderer.pixel

    def mitte(self, farbe):
        """The middle of the pixels of that colour, in CSS pixels; None if there are none."""
        treffer = [i for i, p in enumerate(self.pixel) if p == farbe]
        return round((treffer[0] + treffer[-1]) / 2 / self.f) if treffer else None

    def erstes_nicht(self, farbe):
        return next((i for i, p in enumerate(self.pixel) if p != farbe), 0) // self.f

    def letztes_nicht(self, farbe):
        return max((i for i, p in enumerate(self.pixel) if p != farbe), default=-1) // self.f


def antworten(lauf, fenster, waehle, weiter):
    """Answers until the evaluation: the first question once left unanswered, then the right
    option on the first RECHTE_ANTWORTEN questions answered and a wrong one on the others.
    waehle(fenster, n, option) picks an option, weiter(fenster) presses "Weiter >"."""
    beantwortet, ausgelassen = [], None
    while fenster["titel"] != TITEL_AUSWERTUNG:
        n = frage_nummer(fenster["titel"])
        if n in beantwortet:
            raise Fehler(f"question {n} came again after it was answered: {lauf.titel}")
        if ausgelassen is None:
            ausgelassen = n
            if lauf.name.endswith("maus"):
                lauf.foto("frage")
        else:
            richtig = RICHTIG[n - 1]
            option = richtig if len(beantwortet) < RECHTE_ANTWORTEN else richtig % 4 + 1
            waehle(fenster, n, option)
            beantwortet.append(n)
        lauf.warte_doppelklick()
        weiter(fenster)
        fenster = lauf.naechstes_fenster()
    fragen = lauf.titel[1:-1]
    if lauf.titel[0] != TITEL_START or sorted(set(beantwortet)) != list(range(1, 13)) \
            or fragen.count(f"Frage {ausgelassen}:") != 2 or len(fragen) != 13:
        raise Fehler(f"windows in order: {lauf.titel}")
    return fenster


def pruefe_auswertung(lauf, sprache):
    texte = seite.zustand(lauf.t)["texte"]
    quote = "58,33 %" if sprache.startswith("de") else "58.33 %"
    erwartet = {"AusgabeErfolg": "Sie haben von 12 Fragen 7 richtig beantwortet!", "AusgabeProzent": quote}
    if texte != erwartet:
        raise Fehler(f"evaluation under {sprache}: {texte}, expected {erwartet}")
    lauf.foto("auswertung")


def mit_der_maus(origin, bilder, sprache):
    with seite.chromium(sprache) as t:
        lauf = Lauf(t, origin, bilder, f"{sprache}-maus")
        lauf.laden()
        lauf.foto("start")
        lauf.warte_doppelklick()
        lauf.klick_twips({"innen": erwartete_innen("Form1")}, *WEITER)
        fenster = lauf.naechstes_fenster()

        def waehle(f, n, option):
            y, h = OPTIONEN[n][option - 1]
            lauf.klick_twips(f, 360, y, 0, h, rand_x=300)  # on the option's circle, left

        fenster = antworten(lauf, fenster, waehle, lambda f: lauf.klick_twips(f, *WEITER))
        pruefe_auswertung(lauf, sprache)
        lauf.warte_doppelklick()
        lauf.klick_twips(fenster, *ENDE)
        lauf.ende_pruefen()
        return lauf.titel, fehlermeldungen(t)


def mit_der_tastatur(origin, bilder, sprache):
    """The same run by keyboard alone, with the network cut once the page has loaded."""
    with seite.chromium(sprache) as t:
        lauf = Lauf(t, origin, bilder, f"{sprache}-tastatur")
        lauf.laden()
        t.execute_cdp_cmd("Network.enable", {})
        t.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

        def fokus(name):
            warte(lambda: (lauf.sichtbar() or [{}])[0].get("fokus") == name, 10, f"focus on {name}")

        fokus("SchaltWeiter")
        lauf.warte_doppelklick()
        seite.tasten(t, Keys.SPACE)
        fenster = lauf.naechstes_fenster()

        def waehle(f, n, option):
            fokus("SchaltWeiter")
            seite.tasten(t, Keys.TAB)
            fokus("Antwort1")
            seite.tasten(t, Keys.SPACE, *[Keys.ARROW_DOWN] * (option - 1))
            fokus(f"Antwort{option}")
            seite.tasten(t, Keys.TAB)

        def weiter(f):
            fokus("SchaltWeiter")
            seite.tasten(t, Keys.ENTER)

        fenster = antworten(lauf, fenster, waehle, weiter)
        pruefe_auswertung(lauf, sprache)
        fokus("SchaltWeiter")
        lauf.warte_doppelklick()
        seite.tasten(t, Keys.ENTER)
        lauf.ende_pruefen()
        return lauf.titel, fehlermeldungen(t)


def hohe_aufloesung(origin, bilder):
    """At a device pixel ratio of 2 the program draws in device pixels (emblem included)."""
    with seite.chromium("de-DE", skalierung=2) as t:
        lauf = Lauf(t, origin, bilder, "de-2x")
        lauf.laden()
        verhaeltnis = seite.zustand(t)["pixelverhaeltnis"]
        if verhaeltnis != 2:
            raise Fehler(f"device pixel ratio in the program: {verhaeltnis}")
        lauf.foto("start")


def kleine_seite(origin, bilder):
    """On a page smaller than the window's place, the window moves just far enough to lie
    inside it, as on a small screen."""
    with seite.chromium("de-DE", groesse=(600, 500)) as t:
        t.get(origin + "/index.html")
        warte(lambda: seite.sichtbar(t), 60, "the start window")
        breite, hoehe = t.execute_script(
            "const r = document.getElementById('quiz').getBoundingClientRect(); return [r.width, r.height];")

        def passt():
            # The frame is known once the window is on the page; then it moves once more.
            f = seite.sichtbar(t)[0]
            r = f["rahmen"]
            return f["innen"][2:] == [527, 375] and r[0] + r[2] == round(breite) and r[1] + r[3] == round(hoehe)
        warte(passt, 10, f"the window to lie inside the page of {breite} x {hoehe}")
        seite.bildschirmfoto(t, os.path.join(bilder, "klein-start.png"))


def schliessen(origin, bilder):
    """Closing the start window through its title bar's close button ends the quiz, as on the
    desktop, and the page says so."""
    with seite.chromium("de-DE") as t:
        lauf = Lauf(t, origin, bilder, "de-schliessen")
        lauf.laden()
        r = seite.sichtbar(t)[0]["rahmen"]
        lx, ly = seite.leinwand(t)
        # The close button stands at the right end of the title bar, above the client area.
        titel_hoehe = erwartete_innen("Form1")[1] - r[1]
        seite.klick(t, lx + r[0] + r[2] - titel_hoehe // 2, ly + r[1] + titel_hoehe // 2)
        lauf.ende_pruefen()


def ohne_webassembly(origin, bilder):
    """A browser that cannot run the quiz is told so in words."""
    with seite.chromium("de-DE") as t:
        t.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        t.get(origin + "/index.html")
        text = warte(lambda: t.execute_script(
            "const f = document.getElementById('fehler'); return f.hidden ? null : f.innerText;"),
            20, "the page to say that the browser cannot run the quiz")
        if "WebAssembly" not in text:
            raise Fehler(f"without WebAssembly the page says: {text!r}")
        seite.bildschirmfoto(t, os.path.join(bilder, "ohne-webassembly.png"))


def fehlermeldungen(t):
    return [e["message"] for e in t.get_log("browser") if e["level"] == "SEVERE"]


def anfragen_des_browsers(t):
    urls = []
    for eintrag in t.get_log("performance"):
        nachricht = json.loads(eintrag["message"])["message"]
        if nachricht["method"] == "Network.requestWillBeSent":
            urls.append(nachricht["params"]["request"]["url"])
    return urls


def nur_lokal(origin, bilder):
    """Loads the page once and lists every request the browser made: all must go to the local
    server, and the server must have been asked for nothing but the site's own files."""
    with seite.chromium("de-DE") as t:
        lauf = Lauf(t, origin, bilder, "de-laden")
        lauf.laden()
        # The browser's own pages (chrome:, about:) are no network requests.
        fremd = [u for u in anfragen_des_browsers(t)
                 if not u.startswith((origin + "/", "blob:", "data:", "chrome:", "about:"))]
        if fremd:
            raise Fehler(f"requests that leave the local server: {fremd}")


def main():
    argumente = argparse.ArgumentParser()
    argumente.add_argument("site")
    argumente.add_argument("--bilder", default="/tmp/web-bilder")
    a = argumente.parse_args()
    os.makedirs(a.bilder, exist_ok=True)
    fehler = 0

    def teil(name, f, *args):
        nonlocal fehler
        start = time.monotonic()
        try:
            ergebnis = f(*args)
            print(f"PASS {name} ({time.monotonic() - start:.1f} s)")
            if ergebnis:
                titel, meldungen = ergebnis
                print("     windows:", " | ".join(titel))
                for m in meldungen:
                    print("     console:", m)
        except Exception as e:  # noqa: BLE001 - each check reports, and the next one runs
            fehler += 1
            print(f"FAIL {name} ({time.monotonic() - start:.1f} s): {type(e).__name__}: {e}")

    with seite.webserver(a.site) as (origin, anfragen):
        teil("only local requests", nur_lokal, origin, a.bilder)
        eigene = {"/index.html", "/qtloader.js", "/webdesign-quiz.js", "/webdesign-quiz.wasm", "/programm-32.png"}
        if not set(anfragen) <= eigene:
            fehler += 1
            print(f"FAIL the server was asked for other files: {sorted(set(anfragen) - eigene)}")
        teil("whole run by mouse, German", mit_der_maus, origin, a.bilder, "de-DE")
        teil("whole run by mouse, English", mit_der_maus, origin, a.bilder, "en-US")
        teil("whole run by keyboard, German, offline after loading", mit_der_tastatur, origin, a.bilder, "de-DE")
        teil("device pixel ratio 2", hohe_aufloesung, origin, a.bilder)
        teil("page smaller than the window's place", kleine_seite, origin, a.bilder)
        teil("window closed through its frame", schliessen, origin, a.bilder)
        teil("browser without WebAssembly", ohne_webassembly, origin, a.bilder)
    print(f"im_browser: {'all passed' if not fehler else f'{fehler} failed'}; screenshots in {a.bilder}")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
