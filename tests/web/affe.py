"""A random pupil in the browser, as tst_affe is on the desktop: seeded random sequences of what a
pupil does to the quiz's page, each from a fresh load of the page until the quiz ends. Clicks and
taps on the controls and beside them, double clicks and double taps, two quick presses of the
button, keys (Tab, Shift+Tab, the arrows, Space, Enter, Escape), presses through the page's
counterpart for screen readers, the page resized or the tablet turned, scrolling, now and then the
close button.

After every step, once the program has gone quiet, the quiz must still make sense: never two
windows, nor none before the end; no question shown again once it was answered, none shown with an
option chosen, no choice cleared; the evaluation only once all twelve are answered, and then at
once, with the score and the rate of the answers given (the choice each question had when it was
left); the window whole on the quiz's desktop; a press on the middle of the button goes on once
the window has stood longer than a double click takes, a click on an option's circle chooses it, a
click on the close button ends the quiz; the quiz ends only through "Ende" or a closed window, and
then the page shows its end with no window left; the browser stays on the page; no error in the
console. The program's own reports of its windows (the event behind the counterpart) are read in
full, so a state between two steps is checked too.

    python3 -m tests.web.affe SITE --engine chromium|firefox|webkit [--folgen N] [--seed S] [--bilder DIR]

Sequence i has the seed S + i; a failing one prints its seed and its steps, and --seed S
--folgen 1 takes the same steps again (the program draws its questions' order itself). Chromium
plays phones and tablets (touch, turned) and desktops (mouse, resized and zoomed); Firefox and
WebKit desktop windows of several sizes, resized.
"""

import argparse
import os
import random
import sys
import time

import tests
from tests import prozesse, schueler
from tests.anzeige import befehl, ruhiges_bild
from tests.fensterplan import AUSWERTUNG, FRAGEN, GROESSE, OPTION_X, OPTIONEN, RICHTIG, START, frage_nummer, \
    ist_frage, knopf, mitte, option_punkt
from tests.web import browser, im_browser, seite
from tests.web.im_browser import KleineSeiteHand, ende_pruefen, gegenstueck, innen_liegt, leinwand, mit_namen, \
    seitenfehler
from tests.web.seite import Fehler, js_datei, warte

# Chromium's devices: a phone or a tablet is held upright or turned (touch; the page laid out by
# its viewport), a desktop's page is resized or zoomed (mouse): sizes in CSS pixels, the
# screen's pixel ratio.
TELEFONE = [(360, 640), (390, 844), (412, 915)]
TABLETS = [(768, 1024), (810, 1080)]
DESKTOPS = [(1280, 800, 1), (1366, 768, 1), (1920, 1080, 1), (911, 512, 1.5), (683, 330, 2)]
# Firefox's and WebKit's windows: pages of these sizes, on an X display as large as the largest.
FENSTER = [(1280, 800), (1366, 768), (1024, 768), (800, 600), (768, 1024)]

# What the pupil does, and how often (tst_affe's shares, and those the browser adds).
ARTEN = {"knopf": 16, "knopf-irgendwo": 6, "option": 18, "daneben": 16, "doppelt": 6, "zweimal": 5,
         "taste": 22, "zugang": 8, "groesse": 3, "scrollen": 2}
TASTEN = ["Tab", "Shift+Tab", "Up", "Down", "Left", "Right", "Space", "Enter", "Escape"]
MAX_SCHRITTE = 600
# The program has handled a step once the page has seen the step's input and the program has
# reported nothing for this long (seconds), and the browser came round after that: on a busy
# machine drawing a window in software can hold the program's report back for seconds, and a
# press for a screen reader is done a tenth of a second after it was asked for (Qt's animated
# click).
RUHE = 0.4
# What a step may do (besides ending the quiz from the evaluation): go on to the next window,
# choose option 1 … 4 of the question shown (WAHL: any of them), or nothing at all (the same window
# with the same choice). Whatever the step, the program goes on by one window at most.
WEITER, NICHTS, WAHL = "weiter", "nichts", "wahl"
TASTEN_DUERFEN = {"Tab": {NICHTS}, "Shift+Tab": {NICHTS}, "Escape": {NICHTS},
                  "Up": {WAHL, NICHTS}, "Down": {WAHL, NICHTS}, "Left": {WAHL, NICHTS}, "Right": {WAHL, NICHTS},
                  "Space": {WEITER, WAHL, NICHTS}, "Enter": {WEITER, WAHL, NICHTS}}
# How near a control's edge (twips) a click may hit it or miss it: the page's pixels and the
# program's differ by up to a device pixel at a fractional scale.
KANTE = 45
# A swipe moves the finger farther than a tap may (buehne.js), in CSS pixels.
WISCHEN_MINDESTENS = 40

# Installed in the page once the start window is there: keeps every report of the program's
# windows (title, showing, the options chosen, the description), the end, and every error the
# page logs; counts the releases of a pointer or a key that reach the page (a browser may hand an
# input on to the page some time after its driver returned).
AUFZEICHNEN = js_datei("aufzeichnen")
# What came since the last look: the reports, how long the page has been quiet (ms) and how long
# it had been when the browser last came round, the releases it has seen, the errors, what the page
# shows now, the windows of the counterpart, which follows the reports (read at once, they agree),
# and the canvas's size; or where the browser went, if it left the quiz's page.
ABHOLEN = f"""
if (!window.affe)
  return location.href;
const fenster = (() => {{{im_browser.GEGENSTUECK}}})();
const r = document.getElementById('quiz').getBoundingClientRect();
return [affe.verlauf.splice(0), performance.now() - affe.zuletzt,
        affe.leerlauf - affe.zuletzt, affe.eingaben, affe.losgelassen.splice(0), affe.fehler.splice(0),
        (document.documentElement.dataset.verlauf || '').split(' ').pop(), fenster, [r.width, r.height]];
"""
# A control of the counterpart, as a screen reader reaches it: focused (the key comes after) or
# activated.
ZUGANG = js_datei("zugang")


# The rate the evaluation shows for 0 to 12 right answers.
ERFOLGSQUOTEN = ("0,00 %", "8,33 %", "16,67 %", "25,00 %", "33,33 %", "41,67 %", "50,00 %", "58,33 %", "66,67 %",
                 "75,00 %", "83,33 %", "91,67 %", "100,00 %")


def erfolgsquote(richtig):
    return ERFOLGSQUOTEN[richtig]


def erfolgssatz(richtig):
    return f"Sie haben von {FRAGEN} Fragen {richtig} richtig beantwortet!"


class Weg(Fehler):
    """The window the hand reached for has gone: the program went on before the step."""


class AffenHand(KleineSeiteHand):
    """The pupil's hand on a page of any size: scrolls to a control before it clicks or taps it.
    Firefox and WebKit get no wheel or swipe from the tests: there the page is scrolled by script,
    as its scroll bar would."""

    def scrollen(self, box, flaeche):
        if self.b.ist_chromium:
            return super().scrollen(box, flaeche)
        x0, y0, breite, hoehe, _ = flaeche
        dx = box[0] - x0 - 8 if box[0] < x0 else max(0, box[0] + box[2] - x0 - breite + 8)
        dy = box[1] - y0 - 8 if box[1] < y0 else max(0, box[1] + box[3] - y0 - hoehe + 8)
        self.gescrollt += 1
        self.b.skript("scrollBy(arguments[0], arguments[1]);", dx, dy)

    eingaben = 0  # the releases of a pointer or a key that the page has to see

    def jetzt(self, fenster):
        for f in gegenstueck(self.b):
            if f["id"] == fenster.griff["id"]:
                return f
        raise Weg(f'"{fenster.titel}" went before the step')

    def erwarte(self, n):
        """n more releases go to the page now, after those it is still to see."""
        self.eingaben = max(self.eingaben, self.b.skript("return affe.eingaben;")) + n

    def in_die_seite(self):
        """A real click, or a screen reader moving into the page, takes the browser's focus there;
        Firefox's click from its driver does not, once a Tab has taken the focus to the browser's
        own controls (the program leaves it a Tab that has nowhere to go in the start window)."""
        if isinstance(self.b, browser.FirefoxBrowser) and not self.b.skript("return document.hasFocus();"):
            fenster = self.b.ff.m("WebDriver:GetWindowHandle")["value"]
            self.b.ff.m("WebDriver:SwitchToWindow", handle=fenster, focus=True)

    def klick(self, x, y, doppelt=False):
        """A click or a tap at a point of the visible page (CSS pixels from its top left corner);
        doppelt, a double click or a double tap."""
        self.in_die_seite()
        self.erwarte(2 if doppelt else 1)
        if self.weg == "beruehrung":
            self.b.tippe(x, y)
            if doppelt:
                time.sleep(0.08)
                self.b.tippe(x, y)
        elif doppelt:
            aktionen = browser.klick_aktionen(x, y)
            aktionen[0]["actions"] += [{"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]
            self.b.aktionen(aktionen)
        else:
            self.b.klick(x, y)

    def tasten(self, name):
        # One release at least: the modifier's, last, where the page takes the key itself
        # (WebKit's Tab with Shift held, buehne.js) before the count sees it.
        self.erwarte(1)
        self.b.tasten(name)


class Lauf:
    """One browser of an engine, kept for all sequences, and what they share: the page's address
    and the frame around a window (measured once)."""

    def __init__(self, engine, b, origin, site):
        self.engine, self.b, self.origin, self.site = engine, b, origin, site
        self.rahmen = None

    def geraet(self, z):
        """Draws the device of a sequence: its name, page size, pixel ratio and whether it is
        touched; and sets the browser to it."""
        if self.engine != "chromium":
            breite, hoehe = z.choice(FENSTER)
            self.b.fenster_groesse(breite, hoehe)
            return "fenster", (breite, hoehe), 1, False
        art = z.choice(["telefon", "tablet", "desktop"])
        if art == "desktop":
            breite, hoehe, dpr = z.choice(DESKTOPS)
        else:
            breite, hoehe = z.choice(TELEFONE if art == "telefon" else TABLETS)
            if z.random() < 0.5:
                breite, hoehe = hoehe, breite
            dpr = 3 if art == "telefon" else 2
        self.b.groesse(breite, hoehe, dpr, art != "desktop")
        self.b.cdp("Emulation.setTouchEmulationEnabled", enabled=art != "desktop", maxTouchPoints=5)
        return art, (breite, hoehe), dpr, art != "desktop"

    def rahmen_messen(self):
        """The frame around a window's client area, from the page's pixels on a desktop page where
        the start window stands at its place: the title bar's height with its borders above, the
        border at the right."""
        if self.engine == "chromium":
            self.b.groesse(1280, 800, 1, False)
        else:
            self.b.fenster_groesse(1280, 800)
        hand = AffenHand(self.b, f"{self.engine}-affe-rahmen", None, "maus")
        hand.laden(self.origin)
        fenster = hand.naechstes_fenster(None)
        links, oben, rechts, _ = im_browser.pruefe_platz(hand, fenster)
        lx, ly, _, _ = leinwand(self.b)
        ort = hand.jetzt(fenster)["ort"]
        self.rahmen = (ly + ort[1] - oben, rechts - (lx + ort[0] + ort[2]))
        print(f"     {self.engine}: a window's frame has a title bar {self.rahmen[0]} pixels high (with its "
              f"borders) and a border of {self.rahmen[1]}")


class Folge:
    """One sequence: the page loaded afresh, random steps until the quiz ends. What the program
    reported is followed step by step: the window shown (title and showing), its choice, and the
    questions answered with the option each had when it was left."""

    def __init__(self, lauf, saat):
        self.lauf, self.b, self.saat = lauf, lauf.b, saat
        self.z = random.Random(saat)
        self.schritte = []
        self.gezeigt = None  # (title, showing) of the window shown
        self.wahl = 0  # the option chosen on the question shown
        self.gezeigt_um = 0.0
        self.beantwortet = {}  # question: the option it was left with
        self.ende = False
        self.zuletzt = None  # the window shown when the quiz ended
        self.leer = False  # the program reported no window
        self.geschlossen = False  # ended by the close button
        self.konsole = []
        self.entglitten = []  # the steps before which the window went under the hand
        self.wechsel = 0  # how often the window shown changed during the step
        self.losgelassen = []  # when the page saw the step's releases of a pointer or a key (ms)

    # --- what the program reports ---

    def richtig(self):
        return sum(option == RICHTIG[n - 1] for n, option in self.beantwortet.items())

    def ergebnis(self):
        """The evaluation's texts for the answers given."""
        return [erfolgssatz(self.richtig()), "Erfolgsquote:", erfolgsquote(self.richtig())]

    def verlassen(self):
        """The window shown has gone: a question left with an option chosen is answered."""
        if self.gezeigt and ist_frage(self.gezeigt[0]) and self.wahl:
            self.beantwortet[frage_nummer(self.gezeigt[0])] = self.wahl

    def bericht(self, stand):
        """One report of the program: the windows it shows, or the end."""
        if stand == "ende":
            self.verlassen()
            self.ende, self.zuletzt = True, self.gezeigt
            return
        if self.ende:
            raise Fehler(f"a window after the end: {stand}")
        if len(stand) > 1:
            raise Fehler(f"two windows at once: {stand}")
        if not stand:
            self.leer = True
            return
        self.leer = False
        titel, anzeige, an, beschreibung = stand[0]
        if len(an) > 1:
            raise Fehler(f'"{titel}" with options {an} chosen at once')
        if (titel, anzeige) != self.gezeigt:
            self.wechsel += 1
            self.verlassen()
            if titel == START and self.gezeigt is not None:
                raise Fehler("the start window came again")
            if ist_frage(titel):
                n = frage_nummer(titel)
                if n in self.beantwortet:
                    raise Fehler(f"question {n} came again after it was answered with option {self.beantwortet[n]}")
                if an:
                    raise Fehler(f'"{titel}" shown with option {an[0]} chosen')
            elif titel == AUSWERTUNG:
                if len(self.beantwortet) != FRAGEN:
                    raise Fehler(f"the evaluation with questions {sorted(self.beantwortet)} answered")
                satz, _, quote = self.ergebnis()
                if beschreibung != f"{satz}\nErfolgsquote: {quote}":
                    raise Fehler(f"the evaluation says {beschreibung!r}, expected {satz!r} and {quote!r} for the "
                                 f"answers {dict(sorted(self.beantwortet.items()))}")
            elif titel != START:
                raise Fehler(f'a window "{titel}"')
            if len(self.beantwortet) == FRAGEN and titel != AUSWERTUNG:
                raise Fehler(f'"{titel}" after all twelve questions were answered')
            self.gezeigt, self.wahl, self.gezeigt_um = (titel, anzeige), 0, time.monotonic()
        elif self.wahl and not an:
            raise Fehler(f'the choice of option {self.wahl} on "{titel}" was cleared')
        self.wahl = an[0] if an else 0

    def beruhigen(self, seit):
        """Takes the program's reports until the page has seen the step's input and been quiet for
        RUHE since; returns what the page shows and the counterpart's windows."""
        ende = time.monotonic() + 30
        while True:
            gelesen = self.b.skript(ABHOLEN)
            if isinstance(gelesen, str):
                raise Fehler(f"the browser left the quiz's page for {gelesen}")
            neu, still, leer, eingaben, losgelassen, fehler, seite_zeigt, fenster, buehne = gelesen
            self.losgelassen += losgelassen
            self.konsole += fehler
            for stand in neu:
                self.bericht(stand)
            if eingaben >= self.hand.eingaben and min(still, leer) >= RUHE * 1000 and time.monotonic() - seit >= RUHE:
                return seite_zeigt, fenster, buehne
            if time.monotonic() > ende:
                raise Fehler(f"after 30 s the page has seen {eingaben} of {self.hand.eingaben} releases of a pointer "
                             f"or a key, the program reported {still:.0f} ms ago, and the browser came round "
                             f"{leer:.0f} ms after that")
            time.sleep(0.03)

    def fenster(self, alle):
        """The window shown, as the counterpart has it, for the hand."""
        if len(alle) != 1:
            raise Fehler(f"{len(alle)} windows in the counterpart: {[f['titel'] for f in alle]}")
        f = alle[0]
        if (f["titel"], int(f["anzeige"])) != self.gezeigt:
            raise Fehler(f'the counterpart shows "{f["titel"]}" ({f["anzeige"]}), the program {self.gezeigt}')
        return schueler.Fenster(f["titel"], f)

    def pruefen(self, seit, erwartet):
        """After a step: the reports, the page, the window and what the step did, against what it
        may do (erwartet: a set of WEITER, NICHTS, WAHL and option numbers, or "ende" or "ende?"
        for the close button; None where anything the quiz allows may happen)."""
        vorher, wahl_vorher, self.wechsel, self.losgelassen = self.gezeigt, self.wahl, 0, []
        seite_zeigt, alle, buehne = self.beruhigen(seit)
        self.einmal_weiter()
        if self.lauf.engine == "chromium":
            self.konsole += self.b.meldungen()
        if self.konsole:
            raise Fehler(f"errors in the console: {self.konsole}")
        if seite_zeigt == "fehler":
            raise Fehler(f"the page shows an error: {seitenfehler(self.b, self.lauf.site)}")
        if self.ende:
            if self.zuletzt and self.zuletzt[0] != AUSWERTUNG and erwartet not in ("ende", "ende?"):
                raise Fehler(f'the quiz ended from "{self.zuletzt[0]}" without a closed window')
            ende_pruefen(self.hand)
            self.geschlossen = erwartet in ("ende", "ende?")
            return None
        if erwartet == "ende":
            raise Fehler(f'the close button left "{self.gezeigt[0]}" standing')
        if self.leer or self.gezeigt is None:
            raise Fehler("no window shown")
        fenster = self.fenster(alle)
        if isinstance(erwartet, set):
            if self.gezeigt != vorher:
                getan = WEITER
            elif self.wahl != wahl_vorher:
                getan = self.wahl
            else:
                getan = NICHTS
            muss = next(iter(erwartet)) if len(erwartet) == 1 else None
            if muss == WEITER and getan != WEITER:
                raise Fehler(f'the step left "{vorher[0]}" standing, where it must go on')
            if isinstance(muss, int) and (getan == WEITER or self.wahl != muss):
                raise Fehler(f'option {muss} of "{vorher[0]}" pressed, '
                             f'{"the quiz went on" if getan == WEITER else f"option {self.wahl or 0} chosen"}')
            if muss not in (WEITER, *range(1, 5)) and getan not in erwartet and not (isinstance(getan, int) and WAHL in erwartet):
                was = {WEITER: f'went on from "{vorher[0]}"', NICHTS: f'left "{vorher[0]}" as it was'}.get(
                    getan, f'chose option {getan} of "{vorher[0]}" (it had {wahl_vorher or "none"})')
                raise Fehler(f"the step {was}; it may: {', '.join(sorted(map(str, erwartet)))}")
        # The window with its frame: a title bar beyond the page could not be dragged nor closed.
        titelleiste, rand = self.lauf.rahmen
        x, y, w, h = fenster.griff["ort"]
        mit_rahmen = [x - rand, y - titelleiste, w + 2 * rand, h + titelleiste + rand]
        if not innen_liegt(mit_rahmen, [0, 0, *buehne]):
            raise Fehler(f'"{fenster.titel}" with its frame stands beyond the desktop of {buehne[0]} x {buehne[1]}: '
                         f'{mit_rahmen}')
        if fenster.titel == AUSWERTUNG:
            soll = self.ergebnis()
            if fenster.griff["texte"] != soll:
                raise Fehler(f"the evaluation says {fenster.griff['texte']}, expected {soll} for the answers "
                             f"{dict(sorted(self.beantwortet.items()))}")
        return fenster

    def einmal_weiter(self):
        """A step goes on by one window at most, but where its two presses may have come further
        apart than a double click: the second one then goes on from the window the first brought
        up. The program counts from when it handled a press, which a busy page hands it late (by a
        tenth of a second and more, seen in WebKit on a busy machine): only presses the page saw
        less than half a double click apart must not go on twice."""
        abstand = max((b - a for a, b in zip(self.losgelassen, self.losgelassen[1:])), default=0) / 1000
        if self.wechsel > 2 or (self.wechsel == 2 and abstand < self.hand.doppelklick / 2):
            raise Fehler(f"one step went on by {self.wechsel} windows, its releases at most {abstand * 1000:.0f} ms "
                         f"apart as the page saw them")

    # --- the steps ---

    def lange_gezeigt(self):
        """Whether the window was shown longer than a double click takes: a press then counts."""
        return time.monotonic() - self.gezeigt_um > self.hand.doppelklick + 0.2

    def seitenpunkt(self, fenster, u, v, w):
        """A point on the visible page beside or on the window (u, v over its client area and
        around it, the frame and title bar included), or with w anywhere on the visible page;
        never on the close button. CSS pixels from the visible part's top left corner, and what a
        click there may do."""
        flaeche = self.hand.sichtbare_flaeche()
        x, y = self.hand.seitenpunkt(fenster, (-1200 + u * (GROESSE[0] + 2400), -900 + v * (GROESSE[1] + 1800)))
        if w < 0.3 or not innen_liegt([x, y, 0, 0], flaeche[:4]):
            x, y = flaeche[0] + u * (flaeche[2] - 1), flaeche[1] + v * (flaeche[3] - 1)
        zx, zy = self.hand.seitenpunkt(fenster, self.schliessknopf(fenster))
        if abs(x - zx) <= self.lauf.rahmen[0] / 2 and abs(y - zy) <= self.lauf.rahmen[0] / 2:
            y += self.lauf.rahmen[0]
        # Back to twips of the client area (seitenpunkt read where the window stands now).
        lx, ly, _, _ = self.hand.leinwand
        ort = fenster.griff["ort"]
        return x - flaeche[0], y - flaeche[1], self.duerfen(fenster, ((x - lx - ort[0]) * 15, (y - ly - ort[1]) * 15))

    def duerfen(self, fenster, punkt):
        """What a click at a point of the client area (twips) may do: on the button go on (only
        after the double-click guard's time, surely only well inside it), on an option's row choose
        it (its circle and label may end before the row does), elsewhere nothing."""
        px_, py = punkt

        def in_rechteck(x, y, b, h, rand):
            return x - rand <= px_ < x + b + rand and y - rand <= py < y + h + rand

        bx, by, bb, bh = knopf(fenster.titel)
        if in_rechteck(bx, by, bb, bh, -KANTE) and self.lange_gezeigt():
            return {WEITER}
        if in_rechteck(bx, by, bb, bh, KANTE):
            return {WEITER, NICHTS}
        if ist_frage(fenster.titel):
            for n, (y, h) in enumerate(OPTIONEN[frage_nummer(fenster.titel)], 1):
                if in_rechteck(OPTION_X, y, GROESSE[0] - OPTION_X, h, KANTE):
                    return {n, NICHTS}
        return {NICHTS}

    def schliessknopf(self, fenster):
        """The close button's middle, twips from the client area's top left: at the right end of
        the title bar, as wide as the bar is high."""
        titel, rand = self.lauf.rahmen
        return (fenster.griff["ort"][2] + rand - titel / 2) * 15, -titel / 2 * 15

    def schritt(self, fenster):
        """Draws a step and takes it; returns what it is, and what it must have done: "weiter",
        an option's number, "ende" (or "ende?": it may) or None."""
        z, hand = self.z, self.hand
        # Every step draws the same numbers, whatever the window: a replay stays in step when the
        # program shows its questions in another order.
        art = z.choices(list(ARTEN), list(ARTEN.values()))[0]
        u, v, w, option, taste = z.random(), z.random(), z.random(), z.randint(1, 4), z.choice(TASTEN)
        titel = fenster.titel
        if self.schliessen_darf and z.random() < 0.01:
            art = "schliessen"
        knopfmitte = mitte(knopf(titel))
        if art == "knopf":
            erwartet = self.duerfen(fenster, knopfmitte)
            hand.klick(*hand.zum_steuerelement(fenster, knopfmitte))
            return f"click on the middle of the button of {titel}", erwartet
        if art == "knopf-irgendwo":
            x, y, b, h = knopf(titel)
            punkt = (x + 15 + u * (b - 30), y + 15 + v * (h - 30))
            erwartet = self.duerfen(fenster, punkt)
            hand.klick(*hand.zum_steuerelement(fenster, punkt))
            return f"click on the button of {titel} at {punkt[0]:.0f}, {punkt[1]:.0f} twips", erwartet
        if art == "option" and ist_frage(titel):
            hand.klick(*hand.zum_steuerelement(fenster, option_punkt(frage_nummer(titel), option)))
            return f"click on option {option} of {titel}", {option}
        if art in ("option", "daneben"):
            x, y, erwartet = self.seitenpunkt(fenster, u, v, w)
            hand.klick(x, y)
            return f"click at {x:.0f}, {y:.0f} of the visible page ({titel})", erwartet
        if art == "doppelt":
            # The second click lands on the window the first one brought up, if it did: there
            # it must do nothing (the double-click guard).
            if w < 0.5:
                (x, y), erwartet = hand.zum_steuerelement(fenster, knopfmitte), {WEITER, NICHTS}
            else:
                x, y, erwartet = self.seitenpunkt(fenster, u, v, w)
            hand.klick(x, y, doppelt=True)
            return f"double click at {x:.0f}, {y:.0f} of the visible page ({titel})", erwartet | {NICHTS}
        if art == "zweimal":
            x, y = hand.zum_steuerelement(fenster, knopfmitte)
            hand.klick(x, y)
            time.sleep(u * 0.6)
            hand.klick(x, y)
            return f"two clicks {u * 0.6:.2f} s apart on the middle of the button of {titel}", {WEITER, NICHTS}
        if art == "taste":
            hand.tasten(taste)
            return f"key {taste} ({titel})", TASTEN_DUERFEN[taste]
        if art == "zugang":
            hand.in_die_seite()
            getroffen = self.b.skript(ZUGANG, option, w < 0.5)
            if getroffen is None:
                raise Fehler(f'"{titel}" has no control in the counterpart')
            if w >= 0.5:
                hand.tasten("Space")
            was = "activated" if w < 0.5 else "focused, Space"
            if getroffen[0] == "knopf":
                return f'counterpart: button "{getroffen[1]}" of {titel} {was}', \
                    {WEITER} if self.lange_gezeigt() else {WEITER, NICHTS}
            return f"counterpart: option {getroffen[0]} of {titel} {was}", {getroffen[0]}
        if art == "groesse":
            return self.groesse_aendern(u), {NICHTS}
        if art == "scrollen":
            return self.scrollen(fenster, u, v, option), {NICHTS}
        # Qt 6.4 takes the title bar's buttons from a mouse alone: a finger's tap on the close
        # button does nothing yet, and a pupil on a tablet ends through "Ende".
        return self.schliessen(fenster), "ende?" if self.beruehrt else "ende"

    def groesse_aendern(self, u):
        """A tablet or a phone turned; a desktop's page resized or zoomed; a window resized."""
        if self.art in ("telefon", "tablet"):
            self.groesse = self.groesse[::-1]
            self.b.groesse(*self.groesse, self.dpr, True)
            text = "turned to"
        elif self.art == "desktop":
            *self.groesse, self.dpr = DESKTOPS[int(u * len(DESKTOPS))]
            self.b.groesse(*self.groesse, self.dpr, False)
            text = f"page at DPR {self.dpr} resized to"
        else:
            self.groesse = FENSTER[int(u * len(FENSTER))]
            self.b.fenster_groesse(*self.groesse)
            text = "window resized to"
        # The page takes its new size some time after the browser: a window stands whole on it.
        warte(lambda: self.b.skript("return [innerWidth, innerHeight];") != [0, 0], 10, "the page's new size")
        def auf_der_buehne(stand):
            fenster, (_, _, lw, lh), _ = stand
            return len(fenster) == 1 and innen_liegt(fenster[0]["ort"], [0, 0, lw, lh])
        ruhiges_bild(lambda: (gegenstueck(self.b), leinwand(self.b), self.hand.sichtbare_flaeche()), 10,
                     "the page after its size changed", auf_der_buehne, pause=0.1)
        return f"{text} {self.groesse[0]} x {self.groesse[1]}"

    def scrollen(self, fenster, u, v, option):
        """A swipe or the wheel over the page; in Firefox and WebKit the scroll bar's way. The
        finger lifts on a control where it can (an option or the button), where a swipe taken
        for a tap would press it."""
        flaeche = self.hand.sichtbare_flaeche()
        von = (flaeche[2] / 2, flaeche[3] / 2)
        dx, dy = (u - 0.5) * flaeche[2], (v - 0.5) * flaeche[3]
        if self.lauf.engine != "chromium":
            self.b.skript("scrollBy(arguments[0], arguments[1]);", dx, dy)
        elif self.beruehrt:
            laenge = max(1.0, (dx * dx + dy * dy) ** 0.5)
            if laenge < WISCHEN_MINDESTENS:
                dx, dy = dx / laenge * WISCHEN_MINDESTENS, dy / laenge * WISCHEN_MINDESTENS
            ziel = option_punkt(frage_nummer(fenster.titel), option) if ist_frage(fenster.titel) \
                else mitte(knopf(fenster.titel))
            x, y = self.hand.seitenpunkt(fenster, ziel)
            nach = (x - flaeche[0], y - flaeche[1])
            anfang = (nach[0] + dx, nach[1] + dy)
            if not (innen_liegt([*nach, 0, 0], [1, 1, flaeche[2] - 2, flaeche[3] - 2])
                    and innen_liegt([*anfang, 0, 0], [1, 1, flaeche[2] - 2, flaeche[3] - 2])):
                nach, anfang = (von[0] - dx, von[1] - dy), von
            self.b.wische(anfang, nach)
        else:
            self.b.rad(von[0], von[1], dx, dy)
        ruhiges_bild(lambda: self.b.skript("return [scrollX, scrollY, visualViewport.pageLeft, visualViewport.pageTop];"),
                     5, "the page to stop scrolling")
        return f"scrolled by {dx:.0f}, {dy:.0f}"

    def schliessen(self, fenster):
        """The close button in the title bar, scrolled to where it is not on the visible page."""
        for _ in range(30):
            x, y = self.hand.seitenpunkt(fenster, self.schliessknopf(fenster))
            flaeche = self.hand.sichtbare_flaeche()
            if innen_liegt([x - 7, y - 7, 14, 14], flaeche[:4]):
                self.hand.klick(x - flaeche[0], y - flaeche[1])
                return f"close button of {fenster.titel}"
            self.hand.scrollen([x - 7, y - 7, 14, 14], flaeche)
        raise Fehler(f'the close button of "{fenster.titel}" is not on the visible page')

    # --- the sequence ---

    def spielen(self):
        """Loads the page and takes steps until the quiz has ended; the sequence's figures."""
        self.art, self.groesse, self.dpr, self.beruehrt = self.lauf.geraet(self.z)
        self.schliessen_darf = self.z.random() < 0.2
        self.schritte.append(f"{self.art} {self.groesse[0]} x {self.groesse[1]}, DPR {self.dpr}")
        self.hand = AffenHand(self.b, f"{self.lauf.engine}-affe-{self.saat}", None,
                              "beruehrung" if self.beruehrt else "maus")
        if self.lauf.engine == "chromium":
            self.b.meldungen()  # the last sequence's
        self.hand.laden(self.lauf.origin)
        start = self.hand.naechstes_fenster(None)
        self.b.skript(AUFZEICHNEN)
        self.gezeigt, self.gezeigt_um = (start.titel, int(start.griff["anzeige"])), time.monotonic()
        fenster = self.pruefen(time.monotonic(), None)
        while fenster:
            if len(self.schritte) > MAX_SCHRITTE:
                raise Fehler(f"the quiz has not ended after {MAX_SCHRITTE} steps")
            seit = time.monotonic()
            try:
                text, erwartet = self.schritt(fenster)
            except Weg as weg:
                # Not for the steps to check: the reports say what came, and whether it may.
                self.entglitten.append(len(self.schritte))
                text, erwartet = f"{weg} (the program went on after it had gone quiet)", None
            self.schritte.append(text)
            fenster = self.pruefen(seit, erwartet)
        return len(self.schritte) - 1, len(self.beantwortet), self.richtig()


def main(argv):
    prozesse.stopp_als_ende()
    argumente = tests.argumentparser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    argumente.add_argument("site", help="the site folder (build-web/site)")
    argumente.add_argument("--engine", choices=["chromium", "firefox", "webkit"], default="chromium")
    argumente.add_argument("--folgen", type=int, default=5, metavar="N", help="how many sequences (default 5)")
    argumente.add_argument("--seed", type=int, default=1, metavar="S", help="the first sequence's seed (default 1)")
    argumente.add_argument("--bilder", default="/tmp/web-bilder", help="where a failing sequence's picture goes")
    argumente.add_argument("--frist", type=int, default=600, metavar="S",
                           help="the time one sequence may take, in seconds (600); one stuck in a browser's call "
                                "that does not return ends the run ten seconds later")
    a = argumente.parse_args(argv)
    if a.folgen < 1:
        argumente.error("--folgen takes a number of sequences, at least 1")
    os.makedirs(a.bilder, exist_ok=True)
    oeffnen = {"chromium": lambda: browser.chromium("de-DE"),
               "firefox": lambda: browser.firefox("de-DE", (1366, 1024)),
               "webkit": lambda: browser.webkit("de-DE", (1366, 1024))}[a.engine]
    start = time.monotonic()
    fehler = schritte = ende = weg = 0
    with seite.webserver(a.site) as (origin, _), oeffnen() as b:
        lauf = Lauf(a.engine, b, origin, a.site)
        try:
            lauf.rahmen_messen()
        except Exception:
            b.foto(os.path.join(a.bilder, f"affe-{a.engine}-rahmen.png"))
            print(f"     picture: {os.path.join(a.bilder, f'affe-{a.engine}-rahmen.png')}")
            raise
        for saat in range(a.seed, a.seed + a.folgen):
            folge = Folge(lauf, saat)
            beginn = time.monotonic()
            # Each sequence within its time: one that runs out fails, naming what it waited for.
            seite.frist(a.frist)
            try:
                n, beantwortet, richtig = folge.spielen()
                schritte += n
                weg += len(folge.entglitten)
                ende += not folge.geschlossen
                wie = "a closed window" if folge.geschlossen else f'"Ende": {richtig} of {FRAGEN} right'
                spaet = "".join(f", the window went under the hand at step {i} (after: {folge.schritte[i - 1]})"
                                for i in folge.entglitten)
                print(f"PASS seed {saat} ({a.engine}, {folge.schritte[0]}): {n} steps, {beantwortet} questions "
                      f"answered, ended by {wie}{spaet} ({time.monotonic() - beginn:.1f} s)")
            except Exception as e:  # noqa: BLE001 - every failing sequence reports, and the next one runs
                fehler += 1
                schritte += len(folge.schritte) - 1
                weg += len(folge.entglitten)
                bild = os.path.join(a.bilder, f"affe-{a.engine}-{saat}.png")
                try:
                    b.foto(bild)
                except Exception as foto_fehler:  # noqa: BLE001 - the report matters more than its picture
                    bild = f"none ({foto_fehler})"
                print(f"FAIL seed {saat} ({a.engine}) at step {len(folge.schritte) - 1}: {type(e).__name__}: "
                      f"{mit_namen(str(e), a.site)}")
                for i, text in enumerate(folge.schritte):
                    print(f"     {i:3d} {text}")
                print(f"     picture: {bild}")
                print(f"     replay: python3 -m tests.web.affe {a.site} --engine {a.engine} --seed {saat} --folgen 1")
            sys.stdout.flush()
    print(f"affe: {a.engine}: {a.folgen} sequence{'s' if a.folgen != 1 else ''} from seed {a.seed}, {schritte} steps, {ende} ended by "
          f'"Ende", {a.folgen - fehler - ende} by a closed window, {fehler} failed; the window went under the '
          f"hand {weg} times; {time.monotonic() - start:.0f} s")
    return 1 if fehler else 0


if __name__ == "__main__":
    befehl(main, "affe")
