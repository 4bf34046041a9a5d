"""Tests the quiz's web folder in Chromium, Firefox and WebKit as pupils use it: served from
127.0.0.1, each taken through the walk of tests/schueler.py by mouse, by keyboard, by touch on a
tablet, and by a screen reader that uses nothing but the accessibility tree. The windows are read
through the page's accessibility counterpart (app/web/seite/zugang.js, made from the program's own
accessibility interfaces) and through the page's pixels.

Checks that no request leaves the local server, that the page says what it does (loading, cannot
run, over), that each window stands framed at its place with its size (measured in the page's
pixels), that only one is visible at a time, the titles in order, the evaluation's texts with the
decimal separator of the browser's language, that "Ende" ends the quiz visibly; in Chromium the
accessibility tree of every window (roles, names, descriptions, checked states, focus), touch
gestures that must not move or zoom the page, and the emblem at a device pixel ratio of 2.
Screenshots go to the pictures folder.

    python3 -m tests.web.im_browser SITE --emblem DIR [--bilder DIR] [--nur NAME] [--mal N]

With --mal N every part runs N times in a row, to show that it passes every time.
"""

import contextlib
from collections import Counter
import json
import os
import re
import subprocess
import tempfile
import time

import tests
from tests import katalog, png, schueler
from tests.web import browser, seite, teile, zugangsbaum
from tests.anzeige import befehl, ruhiges_bild
from tests.fensterplan import (AUSWERTUNG, EMBLEM_START, OPTION_X, OPTIONEN, ORT_OBEN, START,
                               START_TEXTE, frage_nummer, ist_frage, innen, knopf, linien, mitte, option_punkt, ort, px)
from tests.web.seite import Fehler, js_datei, seitendateien, warte

NAVY = (0, 0, 128)
# The site's own files that the page loads, with the emblem's pictures and the start window's of
# the test screen's scale (100 %) alone; and those the browser and the service worker may fetch beside them, for the
# page's icon and for the app (its manifest, its icons, the worker). Nothing else.
GELADEN = {"/index.html", *("/" + n for n in seitendateien()),
           "/webdesign-quiz.js", "/webdesign-quiz.wasm", "/emblem-100.rcc", "/start-100.webp",
           "/start-knopf-100.webp"}
DAZU = {"/programm-32.png", "/manifest.webmanifest", "/programm-192.png", "/programm-512.png",
        "/programm-voll-180.png", "/programm-voll-512.png", "/offline.js"}

# The windows as the accessibility counterpart shows them, read in the page: title, description,
# client area (CSS pixels from the canvas's top left corner), showing, texts, button, options
# with whether the program has them chosen (as the bridge said, not the radio's own state, which
# the browser sets itself on a click), and which control has the program's focus ("knopf" or an
# option's number).
GEGENSTUECK = js_datei("gegenstueck")


def gegenstueck(b):
    # Firefox answers nothing while the page loads anew (the page reloads itself where a new
    # build's worker takes over as it loads): no window yet.
    return b.skript(GEGENSTUECK) or []


def leinwand(b):
    """The canvas on the page: left, top, width, height in CSS pixels."""
    return b.skript("const r = document.getElementById('quiz').getBoundingClientRect();"
                    "return [r.left, r.top, r.width, r.height];")


def seitenfehler(b, site=None):
    """What a page showing an error says: its text, and the loader's reason (with the program's
    function names where the site's build is known)."""
    text, warum = b.skript("return [document.getElementById('fehler').innerText, "
                           "document.documentElement.dataset.abbruch || null];")
    return f"{text.strip()!r} (the loader: {mit_namen(warum, site) if site else warum})"


def mit_namen(text, site):
    """The program's function numbers in a stack (wasm-function[N]) with their names, from the map
    that the build writes beside the program (build-web/app, not part of the site)."""
    karte = os.path.join(os.path.dirname(os.path.abspath(site)), "app", "webdesign-quiz.js.symbols")
    if "wasm-function[" not in text or not os.path.exists(karte):
        return text
    with open(karte, encoding="utf-8") as f:
        namen = dict(zeile.rstrip("\n").split(":", 1) for zeile in f if ":" in zeile)

    def name(nummer):  # the map writes some characters as \xx: "f\28int\29" is "f(int)"
        return re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m[1], 16)), namen.get(nummer, "?"))
    return re.sub(r"wasm-function\[(\d+)\]", lambda m: f"{m[0]} {name(m[1])}", text)


class BrowserHand(schueler.Hand):
    """The pupil in one browser: by mouse, keyboard or finger (weg). Follows the windows through
    the accessibility counterpart."""

    def __init__(self, b, name, bilder, weg="maus", sprache="de-DE"):
        super().__init__()
        self.b, self.name, self.bilder, self.weg, self.sprache = b, name, bilder, weg, sprache
        self.tastatur = weg == "tastatur"
        self.leinwand = None  # where the canvas stands on the page, once a window was found

    def laden(self, origin):
        self.b.laden(origin + "/index.html")

    def pruefe_seite(self):
        """Once the first window is there: the page showed that it was loading, then the quiz;
        its title and language."""
        verlauf = self.b.skript("return (document.documentElement.dataset.verlauf || '').split(' ');")
        if verlauf[:1] != ["laden"] or verlauf[-1:] != ["quiz"]:
            raise Fehler(f"the page did not show its loading state, then the quiz: {verlauf}")
        titel = self.b.skript("return [document.title, document.documentElement.lang];")
        if titel != [START, "de"]:
            raise Fehler(f"page title and language: {titel}")

    def sichtbar(self):
        fenster = gegenstueck(self.b)
        if len(fenster) > 1:
            raise Fehler(f"two windows visible at once: {[f['titel'] for f in fenster]}")
        return fenster

    def naechstes_fenster(self, vorher):
        def neues():
            fenster = self.sichtbar()
            if not fenster or fenster[0]["rolle"] != "dialog":
                return None
            f = fenster[0]
            return f if vorher is None or (f["id"], f["anzeige"]) != (vorher.griff["id"], vorher.griff["anzeige"]) else None
        was = f"the window after {vorher.titel}" if vorher else "the start window"
        f = warte(neues, 30 if vorher else 90, was)
        self.gezeigt_um = time.monotonic()
        self.leinwand = leinwand(self.b)
        return schueler.Fenster(f["titel"], f)

    def jetzt(self, fenster):
        """The window's state in the counterpart now."""
        for f in self.sichtbar():
            if f["id"] == fenster.griff["id"]:
                return f
        raise Fehler(f'"{fenster.titel}" is no longer shown')

    def seitenpunkt(self, fenster, punkt):
        """A point of the window's client area on the page; the window stands where it was last
        found (pruefe_platz waits until it stands still)."""
        lx, ly, _, _ = self.leinwand
        ort = fenster.griff["ort"]
        return lx + ort[0] + punkt[0] / 15, ly + ort[1] + punkt[1] / 15

    def zum_steuerelement(self, fenster, punkt):
        """Where a click or a tap at a point of the window goes: the point on the page, which is whole
        in view."""
        return self.seitenpunkt(fenster, punkt)

    def tippe(self, fenster, punkt):
        x, y = self.zum_steuerelement(fenster, punkt)
        if self.weg == "beruehrung":
            self.b.tippe(x, y)
        else:
            self.b.klick(x, y)

    def taste(self, fenster, name):
        self.b.tasten(name)

    def waehle(self, fenster, n, option):
        super().waehle(fenster, n, option)
        # The tap, click or key reached the program: a lost one would show only in the score.
        warte(lambda: self.jetzt(fenster)["optionen"][option - 1][1], 10,
              f'option {option} of "{fenster.titel}" chosen in the program (the pupil chose it by {self.weg})')

    def pruefe_fokus(self, fenster, soll):
        warte(lambda: self.jetzt(fenster)["fokus"] == soll, 10,
              f'the focus on {soll} in "{fenster.titel}" (now on {self.jetzt(fenster)["fokus"]})')

    def foto(self, name):
        if self.bilder:
            self.b.foto(os.path.join(self.bilder, f"{self.name}-{name}.png"))


class ZugangsHand(BrowserHand):
    """A screen reader's user in Chromium: finds every control in the accessibility tree, moves
    the focus to it and presses Space; never a click in the canvas."""

    def knoten(self, fenster, rolle, nummer=1):
        def suchen():
            dialoge = [d for d in zugangsbaum.fenster(zugangsbaum.lesen(self.b)) if d.name == fenster.titel]
            treffer = [k for d in dialoge for k in d.alle() if k.rolle == rolle]
            return treffer[nummer - 1] if len(treffer) >= nummer else None
        return warte(suchen, 10, f'{rolle} {nummer} of "{fenster.titel}" in the accessibility tree')

    def fokus_und_leertaste(self, knoten):
        self.b.cdp("DOM.focus", backendNodeId=knoten.dom)
        for art in ("keyDown", "keyUp"):
            self.b.cdp("Input.dispatchKeyEvent", type=art, key=" ", code="Space", windowsVirtualKeyCode=32,
                       **({"text": " "} if art == "keyDown" else {}))

    def waehle(self, fenster, n, option):
        self.fokus_und_leertaste(self.knoten(fenster, "radio", option))
        # The program chose it and moved its focus there, as the bridge says; and the tree, which
        # screen readers get, shows it checked.
        warte(lambda: (self.jetzt(fenster)["fokus"], self.jetzt(fenster)["optionen"][option - 1][1]) == (option, True),
              10, f'option {option} of "{fenster.titel}" chosen and focused in the program')
        warte(lambda: self.knoten(fenster, "radio", option).zustand.get("checked") == "true", 10,
              f'option {option} of "{fenster.titel}" checked in the accessibility tree')

    def druecke(self, fenster):
        self.fokus_und_leertaste(self.knoten(fenster, "button"))


def beschreibung_soll(fenster, f):
    """What a window's counterpart must say for a screen reader: its texts, button and options,
    as the program's tree gives them; checks those that are known from outside."""
    titel = fenster.titel
    if titel == START:
        return dict(beschreibung="\n".join(START_TEXTE), texte=START_TEXTE, knopf="Weiter", bild="Emblem")
    if titel == AUSWERTUNG:
        satz, quote = f["texte"][0] if f["texte"] else "", f["texte"][-1] if f["texte"] else ""
        return dict(beschreibung=f"{satz}\nErfolgsquote: {quote}", texte=[satz, "Erfolgsquote:", quote],
                    knopf="Ende", bild="Emblem")
    # A question says what the catalogue has, its options in their order, none chosen yet.
    frage, optionen, _ = katalog.fragen()[titel]
    return dict(beschreibung=frage, texte=[frage], knopf="Weiter", optionen=[(name, False) for name in optionen])


def pruefe_gegenstueck(fenster):
    """The window's counterpart: a dialog named by its title, described as the desktop's window
    is, with its texts, button and options."""
    f = fenster.griff
    soll = beschreibung_soll(fenster, f)
    if f["beschreibung"] != soll["beschreibung"] or f["knopf"] != soll["knopf"] \
            or sorted(f["texte"]) != sorted(soll["texte"]) or f["optionen"] != [list(o) for o in soll.get("optionen", [])]:
        raise Fehler(f'"{fenster.titel}" in the counterpart: {f}, expected {soll}')
    return soll


def pruefe_baum(hand, fenster, soll, fokus_im_fenster=True):
    """Chromium's accessibility tree of the window, as a screen reader gets it: roles, names,
    description, checked states; the focus on its button (the program's focus)."""
    letzte = {}

    def stimmt():
        baum = zugangsbaum.lesen(hand.b)
        dialoge = [d for d in zugangsbaum.fenster(baum) if d.name == fenster.titel]
        letzte["baum"] = baum
        if len(dialoge) != 1:
            letzte["falsch"] = f"{len(dialoge)} dialogs named {fenster.titel!r}"
            return None
        falsch = zugangsbaum.pruefe(dialoge[0], fenster.titel, soll["beschreibung"], soll["texte"], soll["knopf"],
                                    soll.get("optionen"), soll.get("bild"))
        fokus = zugangsbaum.fokus(baum)
        if not falsch and fokus_im_fenster and fokus != (fenster.titel, "button", soll["knopf"]):
            falsch = f"the focus is on {fokus}, not on the button of {fenster.titel!r}"
        letzte["falsch"] = falsch
        return dialoge[0] if not falsch else None
    try:
        return warte(stimmt, 10, f'the accessibility tree of "{fenster.titel}"')
    except Fehler:
        baum = "\n".join(z for d in zugangsbaum.fenster(letzte["baum"]) for z in d.zeilen()) if letzte.get("baum") else ""
        raise Fehler(f'"{fenster.titel}" in the accessibility tree: {letzte.get("falsch")}\n{baum}')


# --- the windows' places, from the page's pixels ----------------------------------------------

class Streifen:
    """A row or column of the page's pixels, in CSS pixels whatever the device pixel ratio."""

    def __init__(self, b, x, y, breite, hoehe):
        bild = b.ausschnitt(x, y, breite, hoehe)
        self.f = bild.breite // breite
        self.pixel = [bild(i, 0) for i in range(bild.breite)] if hoehe == 1 else \
            [bild(0, i) for i in range(bild.hoehe)]

    def __eq__(self, anderer):
        return self.pixel == anderer.pixel

    def mitte(self, farbe, von=0, bis=None):
        """The middle of the pixels of that colour between von and bis (CSS pixels from the
        strip's start), in CSS pixels; None if there are none."""
        bis = len(self.pixel) if bis is None else bis * self.f
        treffer = [i for i in range(von * self.f, bis) if self.pixel[i] == farbe]
        return round((treffer[0] + treffer[-1]) / 2 / self.f) if treffer else None

    def erstes_nicht(self, farbe):
        return next((i for i, p in enumerate(self.pixel) if p != farbe), 0) // self.f

    def letztes_nicht(self, farbe):
        return max((i for i, p in enumerate(self.pixel) if p != farbe), default=-1) // self.f


# Where each window's client area stands on the pages the whole runs use (CSS pixels from the
# canvas's top left corner): the start window and question 1 a little higher than the others,
# each at its place where the window with its frame (535 x 405) fits on the canvas (the page above
# the note), else moved just far enough into it. Worked out by hand, not by the program's rule:
# a tablet held upright is too narrow by 31 pixels; the small page is too narrow and too low.
PLAETZE = {
    (1280, 800): {"oben": (268, 201), "unten": (268, 207)},
    (1024, 768): {"oben": (268, 201), "unten": (268, 207)},
    (768, 1024): {"oben": (237, 201), "unten": (237, 207)},
    (600, 500): {"oben": (69, 64), "unten": (69, 64)},
}


def seite_ohne_linien(hand, leinwand_ort, gelesen):
    """What the page showed where a window's rules were looked for: the page and its canvas, the
    window's place in the program, the colours of the row and the column read (most frequent
    first), what the program showed last, and a picture of the page."""
    ort, zeile, spalte, _ = gelesen
    def farben(streifen):
        return ", ".join(f"#{r:02x}{g:02x}{b:02x} x{n}" for (r, g, b, *_), n in Counter(streifen.pixel).most_common(4))
    seite = hand.b.skript("return [innerWidth, innerHeight, devicePixelRatio];")
    zuletzt = hand.b.skript("return (document.documentElement.dataset.verlauf || '').split(' ').pop();")
    hand.foto("ohne-linien")
    return (f"the page {seite[0]} x {seite[1]} at {seite[2]}, its canvas at {list(leinwand_ort)}, the window "
            f"in the program at {ort}; the row read: {farben(zeile)}; the column: {farben(spalte)}; "
            f"the program last reported {zuletzt!r}" + (f"; picture: {hand.name}-ohne-linien.png" if hand.bilder else ""))


def pruefe_platz(hand, fenster):
    """The window stands framed at its place, with its size, or, where the page is too small for
    that, moved just far enough to lie inside it: as the counterpart says (the program's own
    geometry), and as the page's pixels show (the client area from the two navy rules, which the
    window draws at known places; the frame's edges against the page's background). Returns the
    frame on the page: left, top, right, bottom."""
    b, titel = hand.b, fenster.titel
    lx, ly, lw, lh = leinwand(b)
    if not lw or not lh:
        zeigt = b.skript("return (document.documentElement.dataset.verlauf || '').split(' ').pop();")
        raise Fehler(f"{titel}: the page shows no canvas but {zeigt!r}: {seitenfehler(b)}")
    linie1_y, linie2_x = linien(titel)

    def lesen():
        """The window's place in the counterpart; a row of the page through the client area
        (the right rule, the frame's left and right edges), a column (the top rule, the frame's
        top and bottom edges), and the page's background in its corner."""
        ort = hand.jetzt(fenster)["ort"]
        x0, y0 = lx + ort[0], ly + ort[1]
        return (ort, Streifen(b, lx, y0 + 100, int(lw), 1), Streifen(b, x0 + 460, ly, 1, int(min(lh, 900))),
                Streifen(b, lx + 2, ly + 2, 1, 1))

    def messen(gelesen):
        """The client area's top left, the frame's left, top, right, bottom: page pixels."""
        ort, zeile, spalte, ecke = gelesen
        x0, y0 = lx + ort[0], ly + ort[1]
        hintergrund = ecke.pixel[0]
        rechts, oben = zeile.mitte(NAVY, x0 + 400 - lx), spalte.mitte(NAVY, 0, y0 + 40 - ly)
        if rechts is None or oben is None:
            return None
        return [lx + rechts - px(linie2_x), ly + oben - px(linie1_y),
                lx + zeile.erstes_nicht(hintergrund), ly + spalte.erstes_nicht(hintergrund),
                lx + zeile.letztes_nicht(hintergrund) + 1, ly + spalte.letztes_nicht(hintergrund) + 1]

    seite_jetzt = tuple(b.skript("return [innerWidth, innerHeight];"))
    if seite_jetzt not in PLAETZE:
        raise Fehler(f"no place of the windows is known for a page of {seite_jetzt[0]} x {seite_jetzt[1]}")
    platz = PLAETZE[seite_jetzt]["oben" if ort(titel) == ORT_OBEN else "unten"]

    def erwartet(gemessen):
        """Where the client area belongs (canvas pixels), and the frame measured around it."""
        soll = [*platz, *innen(titel)[2:]]
        rand = (gemessen[0] - gemessen[2], gemessen[1] - gemessen[3],
                gemessen[4] - gemessen[0] - soll[2], gemessen[5] - gemessen[1] - soll[3])
        return soll, rand

    def stimmt(gelesen):
        gemessen = messen(gelesen)
        if gemessen is None:
            return False
        soll, _ = erwartet(gemessen)
        return gemessen[:2] == [lx + soll[0], ly + soll[1]] and [round(v) for v in gelesen[0]] == soll

    gelesen = ruhiges_bild(lesen, 10, f"the page's pixels of {titel}", stimmt)
    gemessen = messen(gelesen)
    if gemessen is None:
        raise Fehler(f"{titel}: no navy rule on the page where the window draws them; "
                     + seite_ohne_linien(hand, (lx, ly, lw, lh), gelesen))
    soll, (links, oben, rechts, unten) = erwartet(gemessen)
    if gemessen[:2] != [lx + soll[0], ly + soll[1]]:
        raise Fehler(f"{titel}: on the page the client area begins at {gemessen[:2]}, expected "
                     f"{[lx + soll[0], ly + soll[1]]}")
    if [round(v) for v in gelesen[0]] != soll:
        raise Fehler(f"{titel}: the program has the client area at {gelesen[0]}, expected {soll}")
    fenster.griff["ort"] = gelesen[0]
    # A frame of even borders on three sides, a title bar above.
    if not (0 <= links == rechts == unten <= 8 and 16 <= oben <= 60):
        raise Fehler(f"{titel}: the frame around the client area is {links}, {oben}, {rechts}, {unten} "
                     "(left, top, right, bottom)")
    return gemessen[2:]


# --- whole runs -------------------------------------------------------------------------------

def pruefe_auswertung(hand, fenster):
    f = hand.jetzt(fenster)
    quote = schueler.erfolgsquote("," if hand.sprache.startswith("de") else ".")
    if f["texte"] != [schueler.ERFOLGSSATZ, "Erfolgsquote:", quote] or \
            f["beschreibung"] != f"{schueler.ERFOLGSSATZ}\nErfolgsquote: {quote}":
        raise Fehler(f"evaluation under {hand.sprache}: {f['texte']} — {f['beschreibung']!r}, expected "
                     f"{schueler.ERFOLGSSATZ!r} and {quote!r}")


def ende_pruefen(hand):
    b = hand.b
    warte(lambda: b.skript(
        "return !document.getElementById('ende').hidden"
        " && getComputedStyle(document.getElementById('quiz')).display === 'none';"),
        10, "the page to say that the quiz is over")
    text = b.skript("return document.getElementById('ende').innerText;")
    if "Das Quiz ist beendet." not in text or "neu" not in text:
        raise Fehler(f"end text: {text!r}")
    if gegenstueck(b):
        raise Fehler(f"windows left after the end: {gegenstueck(b)}")
    hand.foto("ende")


def ganzer_lauf(hand, origin, nachher=None, baum=False, platz=True):
    """Loads the page and takes the walk of schueler.py in one browser, checking every window:
    its counterpart, with platz its place in the page's pixels, and with baum Chromium's
    accessibility tree. nachher(hand, fenster) is called for every window after the checks.
    Returns the titles in order."""
    gedruckt = set()

    def bei_fenster(fenster):
        if len(hand.titel_gesehen) == 1:
            hand.pruefe_seite()
        soll = pruefe_gegenstueck(fenster)
        if platz:
            pruefe_platz(hand, fenster)
        if baum:
            dialog = pruefe_baum(hand, fenster, soll)
            art = "evaluation" if fenster.titel == AUSWERTUNG else "question" if ist_frage(fenster.titel) else "start"
            if art not in gedruckt:
                gedruckt.add(art)
                print(f"     {hand.name}: the accessibility tree of the {art} window")
                print("\n".join("       " + z for z in dialog.zeilen()))
        if fenster.titel == AUSWERTUNG:
            pruefe_auswertung(hand, fenster)
            hand.foto("auswertung")
        elif len(hand.titel_gesehen) <= 2:
            hand.foto("start" if len(hand.titel_gesehen) == 1 else "frage")
        if nachher:
            nachher(hand, fenster)

    hand.laden(origin)
    schueler.ganzer_lauf(hand, True, bei_fenster)
    ende_pruefen(hand)
    return hand.titel_gesehen


def ansage_pruefen(hand, fenster):
    """The new window was read out: its title and what it says (the question, the result)."""
    f = hand.jetzt(fenster)
    soll = f"{f['titel']} {f['beschreibung']}"
    warte(lambda: hand.b.skript("return document.getElementById('ansage').textContent;") == soll, 10,
          f"the announcement of {fenster.titel!r}")


# --- the tests --------------------------------------------------------------------------------

@contextlib.contextmanager
def im(engine, sprache="de-DE"):
    with {"chromium": browser.chromium, "firefox": browser.firefox, "webkit": browser.webkit}[engine](sprache) as b:
        yield b


def meldungen(b):
    return b.meldungen() if b.ist_chromium else []


def mit_der_maus(engine, origin, bilder, sprache):
    """A whole run by mouse; in Chromium with the accessibility tree of every window."""
    with im(engine, sprache) as b:
        hand = BrowserHand(b, f"{engine}-{sprache}-maus", bilder, "maus", sprache)
        return ganzer_lauf(hand, origin, ansage_pruefen, baum=b.ist_chromium), meldungen(b)


def mit_der_tastatur(engine, origin, bilder, sprache, offline=False):
    """A whole run by keyboard alone; offline, with the network cut once the page has loaded."""
    with im(engine, sprache) as b:
        hand = BrowserHand(b, f"{engine}-{sprache}-tastatur", bilder, "tastatur", sprache)

        def nachher(hand, fenster):
            if offline and len(hand.titel_gesehen) == 1:
                b.cdp("Network.enable")
                b.cdp("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                      uploadThroughput=-1)
        return ganzer_lauf(hand, origin, nachher), meldungen(b)


def nur_mit_dem_zugangsbaum(origin, bilder):
    """A screen reader's whole run in Chromium: every control found in the accessibility tree,
    focused there and pressed with Space, never a click in the canvas. Each new window takes the
    focus (on its button) and is read out; the result is read from the tree."""
    with browser.chromium("de-DE") as b:
        hand = ZugangsHand(b, "chromium-zugang", bilder, "zugang")
        return ganzer_lauf(hand, origin, ansage_pruefen, baum=True), meldungen(b)


def gesten_pruefen(hand, fenster):
    """On a tablet: a double tap does not zoom, a swipe over the window does not move the page
    or the window nor press the button it ends on, a long press selects nothing; the window stays
    as it was. Whether a gesture pressed something the next window says (gesten_nachher): the
    page hands the program its input in order, so it had handled the gestures before the tap
    that brought that window."""
    b = hand.b
    seite_jetzt = "return [visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop, " \
                  "scrollX, scrollY, getSelection().toString(), getSelection().type];"
    vorher = b.skript(seite_jetzt)
    if vorher[:5] != [1, 0, 0, 0, 0]:
        raise Fehler(f"the page is zoomed or scrolled before any gesture: {vorher}")
    ort = hand.jetzt(fenster)["ort"]
    lx, ly, lw, lh = leinwand(b)
    x0, y0 = lx + ort[0], ly + ort[1]
    # A double tap on the canvas beside the window, and one on the note under it.
    for x, y in ((x0 / 2, y0 / 2), (lw / 2, lh + 20)):
        b.tippe(x, y)
        time.sleep(0.1)
        b.tippe(x, y)
    # A swipe across the window that lifts on its button, which a tap there would press: the
    # window has stood longer than a double click takes.
    hand.warte_doppelklick()
    bx, by = mitte(knopf(fenster.titel))
    ziel = (x0 + bx / 15, y0 + by / 15)
    b.wische((ziel[0] - 200, ziel[1] - 150), ziel)
    # A long press on the window's big title, and one on the note.
    b.tippe(x0 + 400, y0 + 60, halten=1.2)
    b.tippe(lw / 2, lh + 20, halten=1.2)
    hand.anzeige_vor_gesten = fenster.griff["anzeige"]
    # The page's view once it has drawn after the last gesture (a zoom or a scroll shows then).
    b.t.execute_async_script("const fertig = arguments[arguments.length - 1];"
                             "requestAnimationFrame(() => setTimeout(() => requestAnimationFrame(() => setTimeout(fertig))));")
    nachher = b.skript(seite_jetzt)
    if nachher[:6] != [1, 0, 0, 0, 0, ""] or nachher[6] == "Range":
        raise Fehler(f"after double taps, a swipe and long presses the page is (scale, offsets, scroll, "
                     f"selection) {nachher}, was {vorher}")
    jetzt = hand.jetzt(fenster)
    if jetzt["ort"] != ort or jetzt["anzeige"] != fenster.griff["anzeige"]:
        raise Fehler(f"the gestures moved or changed the window: {jetzt}, was {fenster.griff}")


def gesten_nachher(hand, fenster):
    """The window after the gestures' one came up with the run's next tap, and with no showing
    between: no gesture pressed the button."""
    if int(fenster.griff["anzeige"]) != int(hand.anzeige_vor_gesten) + 1:
        raise Fehler(f'after the gestures on the first window, "{fenster.titel}" is showing '
                     f'{fenster.griff["anzeige"]}, the first was {hand.anzeige_vor_gesten}: a gesture went on')


def seite_passt(hand):
    """The page fits the screen: nothing to scroll sideways or down, the note under the quiz
    whole in its box."""
    masse = hand.b.skript("const h = document.getElementById('hinweis'), d = document.documentElement;"
                          "return [d.scrollWidth, d.clientWidth, d.scrollHeight, d.clientHeight,"
                          " h.scrollHeight, h.clientHeight];")
    if masse[0] > masse[1] or masse[2] > masse[3] or masse[4] > masse[5]:
        raise Fehler(f"the page does not fit (width, visible width, height, visible height, the note's "
                     f"height and room): {masse}")


def alle_optionen(hand, fenster):
    """Each option reacts to one tap: chosen, with the program's focus."""
    n = frage_nummer(fenster.titel)
    for option in range(1, 5):
        hand.tippe(fenster, option_punkt(n, option))
        warte(lambda: [an for _, an in hand.jetzt(fenster)["optionen"]] == [k == option for k in range(1, 5)]
              and hand.jetzt(fenster)["fokus"] == option, 10, f'option {option} of "{fenster.titel}" after one tap')


def mit_dem_finger(origin, bilder, groesse):
    """A whole run by touch alone on a tablet (device pixel ratio 2), in landscape or portrait;
    the gestures that must do nothing on the start window, every option of the first question
    answered tapped once."""
    ausrichtung = "quer" if groesse[0] > groesse[1] else "hoch"
    with browser.chromium("de-DE", groesse, 2, mobil=True) as b:
        hand = BrowserHand(b, f"chromium-finger-{ausrichtung}", bilder, "beruehrung")

        def nachher(hand, fenster):
            if len(hand.titel_gesehen) == 1:
                seite_passt(hand)
                gesten_pruefen(hand, fenster)
            elif len(hand.titel_gesehen) == 2:
                gesten_nachher(hand, fenster)
            elif len(hand.titel_gesehen) == 3:
                alle_optionen(hand, fenster)
        return ganzer_lauf(hand, origin, nachher), meldungen(b)


def hohe_aufloesung(origin, bilder, emblem_dir):
    """At a device pixel ratio of 2 the program draws in device pixels: the start window's
    emblem is its ready-made picture for twice the size, pixel by pixel."""
    with browser.chromium("de-DE", skalierung=2) as b:
        hand = BrowserHand(b, "chromium-2x", bilder)
        hand.laden(origin)
        fenster = hand.naechstes_fenster(None)
        pruefe_platz(hand, fenster)
        hand.foto("start")
        lx, ly, _, _ = leinwand(b)
        ort = hand.jetzt(fenster)["ort"]
        ex, ey, ew, eh = EMBLEM_START
        w, h = px(ew), px(eh)
        soll = png.auf_weiss(os.path.join(emblem_dir, f"{2 * w}x{2 * h}.png"))

        def lesen():
            return b.ausschnitt(lx + ort[0] + px(ex), ly + ort[1] + px(ey), w, h).zeilen()
        ist = ruhiges_bild(lesen, 10, "the emblem at a device pixel ratio of 2",
                           lambda bild: png.abweichende_pixel(bild, soll) <= 4 * w * h // 100)
        anders = png.abweichende_pixel(ist, soll)
        print(f"     the emblem at {2 * w}x{2 * h} device pixels: {anders} pixels differ from its picture")
        if anders > 4 * w * h // 100:
            raise Fehler(f"the emblem at a device pixel ratio of 2 is not its {2 * w}x{2 * h} picture: "
                         f"{anders} of {4 * w * h} pixels differ")


def kleine_seite(origin, bilder):
    """On a page smaller than the window's place, the window moves just far enough to lie
    inside it, as on a small screen."""
    with browser.chromium("de-DE", groesse=(600, 500)) as b:
        hand = BrowserHand(b, "chromium-klein", bilder)
        hand.laden(origin)
        pruefe_platz(hand, hand.naechstes_fenster(None))
        hand.foto("start")


def schliessen(origin, bilder):
    """Closing the start window through its title bar's close button ends the quiz, as on the
    desktop, and the page says so."""
    with browser.chromium("de-DE") as b:
        hand = BrowserHand(b, "chromium-schliessen", bilder)
        hand.laden(origin)
        fenster = hand.naechstes_fenster(None)
        links, oben, rechts, _ = pruefe_platz(hand, fenster)
        # The close button stands at the right end of the title bar, above the client area.
        titel_hoehe = leinwand(b)[1] + hand.jetzt(fenster)["ort"][1] - oben
        b.klick(rechts - titel_hoehe // 2, oben + titel_hoehe // 2)
        ende_pruefen(hand)


MAXIMIEREN = js_datei("maximieren")
MITSCHRIFT = js_datei("mitschrift")


def maximieren(origin, bilder):
    """The toolkit's title bar keeps a spot at its right end that maximizes a window, though it
    shows no button there. "Weiter >" pressed right after a click on it (in the browser's next
    task, before the window is put back) leaves the next window alone on the page; a click on it
    alone leaves the window at its place and size."""
    with browser.chromium("de-DE") as b:
        hand = BrowserHand(b, "chromium-maximieren", bilder)
        hand.laden(origin)
        b.skript(MITSCHRIFT)

        def klick(fenster, weiter):
            lx, ly, _, _ = hand.leinwand
            _, oben, rechts, _ = pruefe_platz(hand, fenster)
            titel_hoehe = ly + hand.jetzt(fenster)["ort"][1] - oben
            if weiter:  # a press in the window's first moments is ignored as a double click's rest
                hand.warte_doppelklick()
            b.skript(MAXIMIEREN, rechts - 2 - lx, oben + titel_hoehe // 2 - ly, weiter)

        start = hand.naechstes_fenster(None)
        klick(start, True)
        frage = hand.naechstes_fenster(start)
        # Drawn two frames after the window put back would have been shown again.
        warte(lambda: int(frage.griff["anzeige"]) in [g for g, _ in b.skript("return quizTest.gezeichnet;")], 10,
              f'"{frage.titel}" drawn')
        hand.sichtbar()
        klick(frage, False)
        pruefe_platz(hand, frage)
        hand.foto("frage")


# --- pages smaller than a window --------------------------------------------------------------

# Phones held upright and turned (a phone's browser: touch, and the page laid out by its
# viewport) and a 1366 x 768 laptop's page zoomed to 200 %: the page's size in CSS pixels, the
# screen's pixel ratio, and whether it is a phone.
KLEINE_SEITEN = {
    "telefon-360": ((360, 640), 3, True),
    "telefon-390": ((390, 844), 3, True),
    "telefon-quer": ((844, 390), 3, True),
    "laptop-200": ((683, 330), 2, False),
}

SICHTBAR = "const v = visualViewport; return [v.offsetLeft, v.offsetTop, v.width, v.height, v.scale];"


def innen_liegt(box, flaeche):
    """Whether the rectangle (left, top, width, height) lies inside the other."""
    return (box[0] >= flaeche[0] - 0.5 and box[1] >= flaeche[1] - 0.5
            and box[0] + box[2] <= flaeche[0] + flaeche[2] + 0.5 and box[1] + box[3] <= flaeche[1] + flaeche[3] + 0.5)


def in_sicht(box, punkt, flaeche):
    """What of a control the pupil brings into view to tap it at the point: all of it, or, along
    an axis where it takes more than half the visible part of the page (an option's line on a
    page zoomed in), half the visible part around the point. The half leaves room for a swipe,
    which moves the page at least 30 pixels: a box that just fits made the pupil swipe to and
    fro."""
    teil = list(box)
    for achse in (0, 1):
        platz = flaeche[2 + achse] / 2
        if box[2 + achse] > platz:
            anfang = punkt[achse] - platz / 2
            teil[achse] = min(max(anfang, box[achse]), box[achse] + box[2 + achse] - platz)
            teil[2 + achse] = platz
    return teil


class KleineSeiteHand(BrowserHand):
    """The pupil on a page smaller than a window: before each tap or click, the control under the
    point must be the one meant and lie in the visible part of the page (as much of it as fits);
    where it does not, the pupil scrolls to it first (a swipe, or the mouse wheel). By keyboard,
    the control with the focus must come into view by itself."""

    def __init__(self, *args):
        super().__init__(*args)
        self.gescrollt = 0  # how often the pupil had to scroll to a control

    def sichtbare_flaeche(self):
        """The part of the page on the screen: left, top, width, height in the layout's CSS pixels
        (the coordinates of getBoundingClientRect), and the page's scale."""
        return self.b.skript(SICHTBAR)

    def unter_dem_punkt(self, x, y):
        """The element at a page point (the counterpart's control drawn there) and its box."""
        return self.b.skript("const e = document.elementFromPoint(arguments[0], arguments[1]);"
                             "if (!e) return null; const r = e.getBoundingClientRect();"
                             "return [e.tagName.toLowerCase(), e.id, [r.left, r.top, r.width, r.height]];", x, y)

    def seitenpunkt(self, fenster, punkt):
        """The point where the window stands now: scrolling moves the canvas on the page, and a
        page that changes its size moves the window on the canvas."""
        self.leinwand = leinwand(self.b)
        fenster.griff["ort"] = self.jetzt(fenster)["ort"]
        return super().seitenpunkt(fenster, punkt)

    def scrollen(self, box, flaeche):
        """Moves the page towards the box by the swipe of a finger, along one axis at a time as a
        thumb does, or by the wheel. Points given to the browser are in CSS pixels from the
        visible part's top left corner."""
        x0, y0, breite, hoehe, _ = flaeche

        def um(anfang, laenge, von, bis):
            if anfang < von:
                return anfang - von - 8
            return max(0, anfang + laenge - bis + 8)
        dx = um(box[0], box[2], x0, x0 + breite)
        dy = um(box[1], box[3], y0, y0 + hoehe)
        mitte = (breite / 2, hoehe / 2)
        self.gescrollt += 1
        if self.weg == "beruehrung":
            # The finger moves against the page (up to see what is below), at least as far as
            # a swipe must to be one.
            if abs(dx) > abs(dy):
                dx, dy = max(-breite / 2, min(breite / 2, dx)), 0
                dx = max(abs(dx), 30) * (1 if dx > 0 else -1)
            else:
                dx, dy = 0, max(-hoehe / 2, min(hoehe / 2, dy))
                dy = max(abs(dy), 30) * (1 if dy > 0 else -1)
            self.b.wische(mitte, (mitte[0] - dx, mitte[1] - dy), 12)
        else:
            self.b.rad(mitte[0], mitte[1], dx, dy)
        ruhiges_bild(lambda: self.b.skript("return [scrollX, scrollY, visualViewport.pageLeft, visualViewport.pageTop];"),
                     5, "the page to stop scrolling")

    def zum_steuerelement(self, fenster, punkt):
        """Scrolls the control at the point into the visible page; returns the point there, in CSS
        pixels from the visible part's top left corner, where a click or a tap goes."""
        for _ in range(30):
            x, y = self.seitenpunkt(fenster, punkt)
            flaeche = self.sichtbare_flaeche()
            ziel = self.unter_dem_punkt(x, y)
            if ziel and ziel[0] in ("button", "input"):
                teil = in_sicht(ziel[2], (x, y), flaeche)
                if innen_liegt(teil, flaeche[:4]):
                    return x - flaeche[0], y - flaeche[1]
            else:
                teil = [x - 1, y - 1, 2, 2]
            self.scrollen(teil, flaeche)
        raise Fehler(f'"{fenster.titel}": the control at {punkt} twips is not on the visible page '
                     f"(under the point: {ziel}; visible: {flaeche})")

    def lesen(self, fenster):
        """Scrolls to the window's top, its title and question, as a pupil reads them first."""
        for _ in range(30):
            lx, ly, _, _ = leinwand(self.b)
            ort = self.jetzt(fenster)["ort"]
            oben = [lx + ort[0], ly + ort[1] - 20, ort[2], 80]
            flaeche = self.sichtbare_flaeche()
            if innen_liegt(oben, flaeche[:4]):
                return
            self.scrollen(oben, flaeche)
        raise Fehler(f'"{fenster.titel}": its top cannot be scrolled into view (visible: {flaeche})')

    def pruefe_fokus(self, fenster, soll):
        super().pruefe_fokus(fenster, soll)

        def im_blick():
            box = self.b.skript("const e = document.getElementById("
                                "document.getElementById('quiz').getAttribute('aria-activedescendant') || '-');"
                                "if (!e) return null; const r = e.getBoundingClientRect();"
                                "return [r.left, r.top, r.width, r.height];")
            return box is not None and innen_liegt(box, self.sichtbare_flaeche()[:4])
        warte(im_blick, 10, f'the control with the focus ({soll}) of "{fenster.titel}" scrolled into view')


def seite_im_ueberblick(hand):
    """How the page shows the quiz: its scale, what can be scrolled, and the smallest text's
    height on the screen (the note's), in CSS pixels of the screen."""
    return hand.b.skript("""
        const d = document.documentElement, v = visualViewport;
        const notiz = parseFloat(getComputedStyle(document.getElementById('hinweis')).fontSize);
        return {skala: Math.round(v.scale * 1000) / 1000, scrollbar: [d.scrollWidth - d.clientWidth, d.scrollHeight - d.clientHeight],
                kleinste_schrift: Math.round(Math.min(notiz, 16) * v.scale * 10) / 10,
                fenster_text: Math.round(16 * v.scale * 10) / 10};""")


def pruefe_auf_der_buehne(hand, fenster):
    """The window stands whole on the quiz's desktop (the canvas): nothing of it beyond it."""
    lx, ly, lw, lh = leinwand(hand.b)
    ort = hand.jetzt(fenster)["ort"]
    if not innen_liegt(ort, [0, 0, lw, lh]):
        raise Fehler(f'"{fenster.titel}" stands beyond the desktop of {lw} x {lh}: {ort}')


def auf_kleiner_seite(origin, bilder, groesse_name, engine="chromium", weg=None, nachher=None):
    """A whole run on a page smaller than a window: by taps on a phone, by mouse and wheel on the
    laptop (or by keyboard, weg "tastatur"); in Firefox and WebKit on a window of that page size.
    Every window whole on the desktop, every control on the visible page when tapped."""
    groesse, skalierung, telefon = KLEINE_SEITEN[groesse_name]
    weg = weg or ("beruehrung" if telefon else "maus")
    if engine == "chromium":
        oeffnen = browser.chromium("de-DE", groesse, skalierung, mobil=telefon)
    else:
        oeffnen = {"firefox": browser.firefox, "webkit": browser.webkit}[engine]("de-DE", groesse)
    with oeffnen as b:
        hand = KleineSeiteHand(b, f"{engine}-{groesse_name}-{weg}", bilder, weg)

        def bei_fenster(hand, fenster):
            pruefe_auf_der_buehne(hand, fenster)
            if weg == "maus":
                hand.lesen(fenster)
            if len(hand.titel_gesehen) == 1:
                dpr = b.skript("return devicePixelRatio;")
                print(f"     {groesse_name}: a page of {groesse[0]} x {groesse[1]} at DPR {dpr} in {engine}: "
                      f"{seite_im_ueberblick(hand)}")
            if nachher:
                nachher(hand, fenster)
        titel = ganzer_lauf(hand, origin, bei_fenster, platz=False)
        print(f"     scrolled {hand.gescrollt} times to reach a control")
        return titel, meldungen(b)


# A finger on a page zoomed in, as Chromium reports it (measured): for a swipe, the page follows
# the finger, so that its place on the page stays within a few pixels while it moves 240 pixels
# on the screen; for a tap it stays put. Offsets in CSS pixels from the first touch.
FINGER = {"wisch": [(0, 0), (-8, -10), (-3, -45), (6, -85), (-5, -125), (2, -165), (-7, -205), (0, -240)],
          "tipp": [(0, 0), (0, 0)]}
FINGER_SENDEN = js_datei("finger-senden")


def finger_auf(hand, fenster, punkt, art):
    """The touches of FINGER[art] on the page at a point of the window (scrolled into view)."""
    hand.zum_steuerelement(fenster, punkt)
    x, y = hand.seitenpunkt(fenster, punkt)
    hand.b.skript(FINGER_SENDEN, x, y, FINGER[art])


def zoomen_mit_zwei_fingern(hand, fenster):
    """On the first question: two fingers spread over the window zoom the page in, and choose
    nothing; the walk goes on zoomed in, scrolling to each control. On the second, a swipe that
    starts on "Weiter >" does not press it."""
    if len(hand.titel_gesehen) == 3:
        # The tap after the swipe shows that the swipe was handled, in order, in this window.
        hand.warte_doppelklick()
        finger_auf(hand, fenster, mitte(knopf(fenster.titel)), "wisch")
        try:
            finger_auf(hand, fenster, option_punkt(frage_nummer(fenster.titel), 1), "tipp")
            warte(lambda: hand.jetzt(fenster)["optionen"][0][1], 10,
                  f'the tap on option 1 of "{fenster.titel}" after a swipe from its button')
        except Fehler:
            if all(f["id"] != fenster.griff["id"] for f in hand.sichtbar()):
                raise Fehler(f'"{fenster.titel}" went on: a swipe that started on its button pressed it')
            raise
        return
    if len(hand.titel_gesehen) != 2:
        return
    b = hand.b
    vorher = hand.sichtbare_flaeche()
    x, y = hand.seitenpunkt(fenster, (3000, 3000))
    b.spreize(x, y, 120, 240)
    # The browser zooms a little after the fingers moved.
    try:
        warte(lambda: hand.sichtbare_flaeche()[4] != vorher[4], 5, "the pinch to zoom")
    except Fehler:
        pass
    nachher = ruhiges_bild(hand.sichtbare_flaeche, 10, "the page's scale after the pinch")
    jetzt = hand.jetzt(fenster)
    if nachher[4] < vorher[4] * 1.5:
        raise Fehler(f"two fingers did not zoom the page: scale {vorher[4]} before, {nachher[4]} after")
    if any(an for _, an in jetzt["optionen"]) or jetzt["anzeige"] != fenster.griff["anzeige"]:
        raise Fehler(f"the pinch changed the window: {jetzt}")
    print(f"     two fingers zoomed the page from {vorher[4]:.3f} to {nachher[4]:.3f}")
    hand.foto("gezoomt")


def drehen(origin, bilder):
    """A phone turned while a question is shown with an option chosen, and turned back: each
    time the window fits the new page without a reload, the choice stays, and a tap on "Weiter"
    goes on."""
    (breite, hoehe), skalierung, _ = KLEINE_SEITEN["telefon-390"]
    with browser.chromium("de-DE", (breite, hoehe), skalierung, mobil=True) as b:
        hand = KleineSeiteHand(b, "chromium-drehen", bilder, "beruehrung")
        hand.laden(origin)
        start = hand.naechstes_fenster(None)
        hand.warte_doppelklick()
        hand.druecke(start)
        frage = hand.naechstes_fenster(start)
        n = frage_nummer(frage.titel)
        hand.warte_doppelklick()
        hand.waehle(frage, n, 2)
        for groesse in ((hoehe, breite), (breite, hoehe)):
            b.groesse(*groesse, skalierung, True)
            warte(lambda: b.skript("return [innerWidth, innerHeight];") != [0, 0]
                  and hand.sichtbare_flaeche()[2] * hand.sichtbare_flaeche()[4] <= groesse[0] + 1, 10,
                  f"the page turned to {groesse}")
            ruhiges_bild(lambda: (hand.jetzt(frage)["ort"], hand.sichtbare_flaeche()), 10, "the page after turning")
            pruefe_auf_der_buehne(hand, frage)
            jetzt = hand.jetzt(frage)
            if jetzt["anzeige"] != frage.griff["anzeige"] or [an for _, an in jetzt["optionen"]] != [False, True, False, False]:
                raise Fehler(f"after turning to {groesse} the question is not as it was: {jetzt}")
            print(f"     turned to {groesse[0]} x {groesse[1]}: {seite_im_ueberblick(hand)}")
            hand.foto(f"gedreht-{groesse[0]}x{groesse[1]}")
        hand.druecke(frage)
        hand.naechstes_fenster(frage)


def verkleinern(origin, bilder):
    """A page made smaller while a window is shown, as a browser window made smaller or a page
    zoomed to 200 %: the window moves into it, and a click on "Weiter" where it is seen goes on."""
    with browser.chromium("de-DE", (1366, 768), 1) as b:
        hand = KleineSeiteHand(b, "chromium-verkleinern", bilder, "maus")
        hand.laden(origin)
        start = hand.naechstes_fenster(None)
        vorher = hand.jetzt(start)["ort"]
        (breite, hoehe), skalierung, _ = KLEINE_SEITEN["laptop-200"]
        b.groesse(breite, hoehe, skalierung, False)
        ruhiges_bild(lambda: (hand.jetzt(start)["ort"], leinwand(b)), 10, "the window after the page got smaller")
        pruefe_auf_der_buehne(hand, start)
        nachher = hand.jetzt(start)["ort"]
        if nachher == vorher:
            raise Fehler(f"the window stayed at {vorher} on a page of {breite} x {hoehe}")
        print(f"     the client area moved from {vorher} to {nachher}")
        hand.foto("verkleinert")
        hand.warte_doppelklick()
        hand.druecke(start)
        frage = hand.naechstes_fenster(start)
        pruefe_auf_der_buehne(hand, frage)


def kontraste_im_browser(origin, bilder):
    """What marks the controls stands out in the browser's pixels as on the desktop: the title
    bar's text 4.5:1 from its ground, an option's ring 3:1 from the white, and the frame of the
    keyboard focus 3:1 along its top and bottom lines."""
    weiss = (255, 255, 255)
    with browser.chromium("de-DE") as b:
        hand = BrowserHand(b, "chromium-kontrast", bilder, "tastatur")
        hand.laden(origin)
        start = hand.naechstes_fenster(None)
        links, oben, rechts, _ = pruefe_platz(hand, start)
        lx, ly, _, _ = leinwand(b)
        innen_oben = ly + hand.jetzt(start)["ort"][1]
        # The title's letters, right of the window's icon: the most frequent colour is the bar's.
        leiste = b.ausschnitt(links + 30, oben + 6, 160, int(innen_oben - oben) - 12)
        pixel = [leiste(x, y) for y in range(leiste.hoehe) for x in range(leiste.breite)]
        grund = max(set(pixel), key=pixel.count)
        schrift = max(pixel, key=lambda p: png.kontrast(p, grund))
        titel = png.kontrast(schrift, grund)

        hand.taste(start, "Enter")
        frage = hand.naechstes_fenster(start)
        x0, y0 = lx + hand.jetzt(frage)["ort"][0], ly + hand.jetzt(frage)["ort"][1]
        y, h = OPTIONEN[frage_nummer(frage.titel)][0]
        kasten = (x0 + px(OPTION_X), y0 + px(y), px(6252), px(h))
        ring_bild = b.ausschnitt(kasten[0], kasten[1], 18, kasten[3])
        ring = min((ring_bild(x, y) for y in range(ring_bild.hoehe) for x in range(ring_bild.breite)),
                   key=lambda p: sum(p))
        text_ort = (kasten[0] + 20, kasten[1], kasten[2] - 20, kasten[3])
        ohne = ruhiges_bild(lambda: b.ausschnitt(*text_ort).zeilen(), 10, "the option without the focus")
        hand.taste(frage, "Tab")
        hand.pruefe_fokus(frage, 1)
        mit = ruhiges_bild(lambda: b.ausschnitt(*text_ort).zeilen(), 10, "the option with the focus",
                           lambda bild: bild != ohne)
        hand.foto("fokus")
    deutlich = {(x, y) for y, zeile in enumerate(mit) for x, p in enumerate(zeile)
                if p != ohne[y][x] and png.kontrast(p, weiss) >= 3}
    if not deutlich:
        raise Fehler("no focus frame that stands out 3:1 from the white around the option's text")
    xs, ys = [x for x, _ in deutlich], [y for _, y in deutlich]
    breite = max(xs) - min(xs) + 1
    linien = [y for y in range(min(ys), max(ys) + 1)
              if sum((x, y) in deutlich for x in range(min(xs), max(xs) + 1)) >= breite * 9 // 10]
    rahmen = min(png.kontrast(mit[y][x], weiss) for y in (min(ys), max(ys)) for x in range(min(xs), max(xs) + 1)
                 if (x, y) in deutlich)
    print(f"     the title bar's text {schrift} on {grund}: {titel:.2f}:1; the ring {ring} on white: "
          f"{png.kontrast(ring, weiss):.2f}:1; the focus frame's lines {min(ys)} and {max(ys)}, "
          f"{breite} pixels wide, at least {rahmen:.2f}:1")
    if titel < 4.5 or png.kontrast(ring, weiss) < 3 or linien[:1] != [min(ys)] or linien[-1:] != [max(ys)] \
            or len(linien) < 2:
        raise Fehler(f"contrast too low: title {titel:.2f}:1, ring {png.kontrast(ring, weiss):.2f}:1, focus frame "
                     f"lines {linien} between {min(ys)} and {max(ys)}")


def fehlerseite(b, origin):
    """Loads the page and returns the error it shows instead of the quiz."""
    b.laden(origin + "/index.html")
    return warte(lambda: b.skript(
        "const f = document.getElementById('fehler'); return !f || f.hidden ? null : f.innerText;"),
        20, "the page to say that the quiz cannot run")


# A server set up wrong, a network gone, a browser that lacks what the quiz needs: how each is
# provoked (a path answered otherwise, or a script run before the page's own), and what the page
# must say, with the advice that fits: the browser is named only where it is the cause.
WEBSEITE = (200, "text/html", b"<!doctype html><html><head><title>Startseite</title></head><body>Willkommen</body></html>")
FEHLT = (404, "text/html", b"<!doctype html><p>Nicht gefunden</p>")
RAT_SERVER = "Die Dateien des Quiz müssen vollständig und unverändert auf dem Server liegen"
RAT_BROWSER = "Öffnen Sie die Seite in einem aktuellen Browser"
RAT_NETZ = "Laden Sie die Seite neu, sobald die Verbindung wieder steht."
FEHLERFAELLE = {
    "the program missing": ({"/webdesign-quiz.wasm": FEHLT}, None, None,
                            "Eine Datei des Quiz (webdesign-quiz.wasm) fehlt auf dem Server.", RAT_SERVER),
    "a web page for the program": ({"/webdesign-quiz.wasm": WEBSEITE}, None, None,
                                   "Der Server hat statt des Programms (webdesign-quiz.wasm) eine Webseite geschickt.",
                                   RAT_SERVER),
    "a web page for the program's script": ({"/webdesign-quiz.js": WEBSEITE}, None, None,
                                            "Der Server hat statt des Programms (webdesign-quiz.js) eine Webseite "
                                            "geschickt.", RAT_SERVER),
    "the program damaged": ({"/webdesign-quiz.wasm": (200, "application/wasm", b"\0asm\1\0\0\0\1\xff")}, None,
                            None, "Die Datei webdesign-quiz.wasm auf dem Server ist unvollständig oder beschädigt.",
                            RAT_SERVER),
    "the program refused": ({"/webdesign-quiz.wasm": (500, "text/plain", b"Fehler")}, None, None,
                            "Der Server gibt eine Datei des Quiz (webdesign-quiz.wasm) nicht heraus: 500 Internal "
                            "Server Error.", RAT_SERVER),
    "a module of the page missing": ({"/programm.js": FEHLT}, None, None,
                                     "Eine Datei des Quiz (programm.js) fehlt auf dem Server.", RAT_SERVER),
    "a web page for the counterpart's script": ({"/zugang.js": WEBSEITE}, None, None,
                                                "Der Server hat statt einer Datei des Quiz (zugang.js) eine Webseite "
                                                "geschickt.", RAT_SERVER),
    "the emblem's pictures missing": ({"/emblem-100.rcc": FEHLT}, None, None,
                                      "Eine Datei des Quiz (emblem-100.rcc) fehlt auf dem Server.", RAT_SERVER),
    "a web page for the emblem's pictures": ({"/emblem-100.rcc": WEBSEITE}, None, None,
                                             "Der Server hat statt der Bilder des Quiz (emblem-100.rcc) eine Webseite "
                                             "geschickt.", RAT_SERVER),
    "the network gone while loading": ({}, None, ["*webdesign-quiz.wasm"],
                                       "Die Verbindung zum Server ist abgebrochen, während das Quiz geladen wurde.",
                                       RAT_NETZ),
    # Whatever goes wrong while the page works out the cause, it still says that the quiz did not
    # load (here the check of a damaged program throws).
    "the cause not found": ({"/webdesign-quiz.wasm": (200, "application/wasm", b"\0asm\1\0\0\0" + b"\xff" * 300)},
                            "const lesen = TextDecoder.prototype.decode; TextDecoder.prototype.decode = function (d) "
                            "{ if (d && d.length === 256) throw new Error('Prüfung gescheitert'); "
                            "return lesen.call(this, d); };", None,
                            "Das Quiz konnte nicht geladen werden (Error: Prüfung gescheitert).", "Laden Sie die Seite neu."),
    # A browser whose WebAssembly lacks a feature the program uses: it does not compile the
    # program, which is the build's own, byte for byte.
    "a browser lacking a feature of the program": (
        {}, "const nein = () => Promise.reject(new WebAssembly.CompileError('unknown opcode'));"
            "WebAssembly.compileStreaming = nein; WebAssembly.compile = nein; WebAssembly.validate = () => false;",
        None, "Dieser Browser kann das Programm des Quiz nicht ausführen: ihm fehlt etwas, das es braucht.",
        RAT_BROWSER),
    "no WebAssembly": ({}, "delete window.WebAssembly;", None,
                       "Dieser Browser kann kein WebAssembly ausführen.", RAT_BROWSER),
    "no WebGL": ({}, "const holen = HTMLCanvasElement.prototype.getContext; HTMLCanvasElement.prototype.getContext = "
                     "function (art, ...rest) { return /webgl/.test(art) ? null : holen.call(this, art, ...rest); };",
                 None, "Dieser Browser kann kein WebGL zeichnen (oder es ist abgeschaltet).", RAT_BROWSER),
}


def fehlerseiten(site, bilder):
    """Each case of FEHLERFAELLE in Chromium: the page says its cause, names the file where a
    file is the cause, gives the advice that fits, and starts no quiz."""
    falsch = []
    with browser.chromium("de-DE") as b:
        b.cdp("Network.enable")
        for name, (ersatz, skript, gesperrt, soll, rat) in FEHLERFAELLE.items():
            kennung = b.cdp("Page.addScriptToEvaluateOnNewDocument", source=skript)["identifier"] if skript else None
            b.cdp("Network.setBlockedURLs", urls=gesperrt or [])
            with seite.webserver(site, ersatz) as (origin, _):
                b.laden(origin + "/index.html")
                text = warte(lambda: b.skript("const f = document.getElementById('fehler');"
                                              "return !f || f.hidden ? null : f.innerText;"), 30,
                             f"the page to say why the quiz cannot run ({name})")
                fenster = gegenstueck(b)
                b.foto(os.path.join(bilder, "fehler-" + name.replace(" ", "-").replace("'", "") + ".png"))
            if kennung:
                b.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=kennung)
            zeilen = [z for z in text.splitlines() if z.strip()]
            print(f"     {name}: {' | '.join(zeilen[1:])}")
            if zeilen[1:2] != [soll] or not zeilen[2:3] or not zeilen[2].startswith(rat) \
                    or (rat != RAT_BROWSER and "Browser" in text) or fenster:
                falsch.append(f"{name}: {zeilen}, expected {soll!r} and {rat!r}")
        # Opened as a file, where browsers run no module, the page says where it must come from.
        b.cdp("Network.setBlockedURLs", urls=[])
        b.laden("file://" + os.path.abspath(os.path.join(site, "index.html")))
        text = warte(lambda: b.skript("const s = document.getElementById('ohne-skript');"
                                      "return s && getComputedStyle(s).visibility === 'visible' && s.innerText;"),
                     30, "the page opened as a file")
        print(f"     opened as a file: {' | '.join(z for z in text.splitlines()[1:] if z.strip())}")
        if "Webserver" not in text or "Browser" in text:
            falsch.append(f"opened as a file: {text!r}")
    if falsch:
        raise Fehler("error pages:\n" + "\n".join(falsch))


def anfragen_des_browsers(b):
    urls = []
    for eintrag in b.t.get_log("performance"):
        nachricht = json.loads(eintrag["message"])["message"]
        if nachricht["method"] == "Network.requestWillBeSent":
            urls.append(nachricht["params"]["request"]["url"])
    return urls


def nur_lokal(origin, bilder, anfragen):
    """Loads the page once and lists every request the browser made: the page and the program
    among them, and every one to the local server; the server was asked for the site's own
    files and nothing else."""
    with browser.chromium("de-DE") as b:
        hand = BrowserHand(b, "chromium-laden", bilder)
        hand.laden(origin)
        hand.naechstes_fenster(None)
        urls = anfragen_des_browsers(b)
    # The browser's own pages (chrome:, about:) are no network requests.
    fremd = [u for u in urls if not u.startswith((origin + "/", "blob:", "data:", "chrome:", "about:"))]
    if fremd:
        raise Fehler(f"requests that leave the local server: {fremd}")
    fehlend = sorted(d for d in GELADEN if origin + d not in urls)
    if fehlend:
        raise Fehler(f"the browser's log of requests lacks the page's own files {fehlend}: {urls}")
    gefragt = {pfad.split("?")[0] for pfad in anfragen}
    if not GELADEN <= gefragt <= GELADEN | DAZU:
        raise Fehler(f"the server was asked for {sorted(gefragt)}, expected the site's files {sorted(GELADEN)} "
                     f"and no others than {sorted(DAZU)}")


def wie_ein_bildschirmleser(origin, bilder, engine="chromium"):
    """The browser as a screen reader on Linux meets it, over AT-SPI (atspi_browser.py, in a
    D-Bus session of its own with the accessibility bus). The session keeps the accessibility
    bus's socket in a runtime folder of its own: two sessions at once (on one machine, by one
    user) would otherwise take the same one, and each lose its bus."""
    seite.werkzeug.schritt = f"the walk over AT-SPI in {engine} (atspi_browser.py)"
    with tempfile.TemporaryDirectory(prefix="quiz-atspi-") as laufzeit:
        try:
            ergebnis = subprocess.run(["dbus-run-session", "--", *tests.skript("tests.web.atspi_browser", origin, bilder,
                                       "--engine", engine)], env=tests.umgebung({**os.environ, "XDG_RUNTIME_DIR": laufzeit}),
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
            ausgabe, rc = ergebnis.stdout, ergebnis.returncode
        except subprocess.TimeoutExpired as e:
            ausgabe, rc = e.stdout.decode() if isinstance(e.stdout, bytes) else (e.stdout or ""), "none (ended after 300 s)"
    # The bus daemons' and the X server's own chatter says nothing about the quiz.
    zeilen = [z for z in ausgabe.rstrip().splitlines()
              if not z.startswith(("dbus-daemon[", "_XSERVTrans", "SpiRegistry daemon")) and z.strip()]
    for zeile in zeilen:
        print("     " + zeile)
    if rc != 0:
        raise Fehler(f"over AT-SPI: exit code {rc}: {zeilen[-1] if zeilen else ''}")


class Umgebung:
    """What every part gets: the site folder, the local server's origin and the paths it asked
    for, the pictures folder, the emblem's ready-made pictures."""

    def __init__(self, site, origin, anfragen, bilder, emblem):
        self.site, self.origin, self.anfragen, self.bilder, self.emblem = site, origin, anfragen, bilder, emblem


TEILE = {
    "lokal": ("only local requests", lambda u: nur_lokal(u.origin, u.bilder, u.anfragen)),
    "maus-de": ("Chromium: whole run by mouse, German, with the accessibility tree",
                lambda u: mit_der_maus("chromium", u.origin, u.bilder, "de-DE")),
    "maus-en": ("Chromium: whole run by mouse, English",
                lambda u: mit_der_maus("chromium", u.origin, u.bilder, "en-US")),
    "tastatur": ("Chromium: whole run by keyboard, German, offline after loading",
                 lambda u: mit_der_tastatur("chromium", u.origin, u.bilder, "de-DE", offline=True)),
    "zugang": ("Chromium: whole run through the accessibility tree alone",
               lambda u: nur_mit_dem_zugangsbaum(u.origin, u.bilder)),
    "atspi": ("Chromium over AT-SPI, as a screen reader on Linux",
              lambda u: wie_ein_bildschirmleser(u.origin, u.bilder)),
    "webkit-atspi": ("WebKit over AT-SPI, as a screen reader on Linux",
                     lambda u: wie_ein_bildschirmleser(u.origin, u.bilder, "webkit")),
    "finger-quer": ("Chromium: whole run by touch, tablet in landscape (1024 x 768, DPR 2)",
                    lambda u: mit_dem_finger(u.origin, u.bilder, (1024, 768))),
    "finger-hoch": ("Chromium: whole run by touch, tablet in portrait (768 x 1024, DPR 2)",
                    lambda u: mit_dem_finger(u.origin, u.bilder, (768, 1024))),
    "2x": ("Chromium: the emblem at a device pixel ratio of 2",
           lambda u: hohe_aufloesung(u.origin, u.bilder, u.emblem)),
    "klein": ("Chromium: page smaller than the window's place", lambda u: kleine_seite(u.origin, u.bilder)),
    "telefon-360": ("Chromium: whole run by taps on a phone, 360 x 640, DPR 3",
                    lambda u: auf_kleiner_seite(u.origin, u.bilder, "telefon-360")),
    "telefon-390": ("Chromium: whole run by taps on a phone, 390 x 844, DPR 3, zoomed in with two fingers",
                    lambda u: auf_kleiner_seite(u.origin, u.bilder, "telefon-390", nachher=zoomen_mit_zwei_fingern)),
    "telefon-quer": ("Chromium: whole run by taps on a phone turned, 844 x 390, DPR 3",
                     lambda u: auf_kleiner_seite(u.origin, u.bilder, "telefon-quer")),
    "laptop-200": ("Chromium: whole run by mouse and wheel, a laptop's page zoomed to 200 % (683 x 330)",
                   lambda u: auf_kleiner_seite(u.origin, u.bilder, "laptop-200")),
    "laptop-200-tastatur": ("Chromium: whole run by keyboard, a laptop's page zoomed to 200 % (683 x 330)",
                            lambda u: auf_kleiner_seite(u.origin, u.bilder, "laptop-200", weg="tastatur")),
    "drehen": ("Chromium: a phone turned and back while a question is shown", lambda u: drehen(u.origin, u.bilder)),
    "verkleinern": ("Chromium: the page made smaller while a window is shown",
                    lambda u: verkleinern(u.origin, u.bilder)),
    "kontrast": ("Chromium: the contrast of the title bar's text, the ring and the focus frame",
                 lambda u: kontraste_im_browser(u.origin, u.bilder)),
    "schliessen": ("Chromium: window closed through its frame", lambda u: schliessen(u.origin, u.bilder)),
    "maximieren": ("Chromium: the title bar's hidden maximize spot clicked, alone and right before \"Weiter >\"",
                   lambda u: maximieren(u.origin, u.bilder)),
    "fehler": ("Chromium: a server set up wrong, the network gone, a browser without WebAssembly or WebGL",
               lambda u: fehlerseiten(u.site, u.bilder)),
    "firefox-maus": ("Firefox: whole run by mouse, German",
                     lambda u: mit_der_maus("firefox", u.origin, u.bilder, "de-DE")),
    "firefox-tastatur": ("Firefox: whole run by keyboard, English",
                         lambda u: mit_der_tastatur("firefox", u.origin, u.bilder, "en-US")),
    "webkit-maus": ("WebKit: whole run by mouse, German",
                    lambda u: mit_der_maus("webkit", u.origin, u.bilder, "de-DE")),
    "webkit-tastatur": ("WebKit: whole run by keyboard, English",
                        lambda u: mit_der_tastatur("webkit", u.origin, u.bilder, "en-US")),
    "firefox-klein": ("Firefox: whole run by keyboard on a page of 683 x 330",
                      lambda u: auf_kleiner_seite(u.origin, u.bilder, "laptop-200", "firefox", "tastatur")),
    "webkit-klein": ("WebKit: whole run by keyboard on a page of 683 x 330",
                     lambda u: auf_kleiner_seite(u.origin, u.bilder, "laptop-200", "webkit", "tastatur")),
}


def main(argv):
    a = teile.befehlszeile(argv, __doc__.split("\n\n")[0], TEILE, ("--emblem", dict(
        required=True, help="the emblem's ready-made pictures (build folder's assets/emblem)")))

    @contextlib.contextmanager
    def umgebung():
        with seite.webserver(a.site) as (origin, anfragen):
            yield Umgebung(a.site, origin, anfragen, a.bilder, a.emblem)
    fehler = teile.ausfuehren(TEILE, umgebung, a)
    if not a.teil:
        print(f"im_browser: {'all passed' if not fehler else f'{fehler} failed'}; screenshots in {a.bilder}")
    return 1 if fehler else 0


if __name__ == "__main__":
    befehl(main, "im_browser")
