"""The quiz in Chromium or WebKit as a screen reader on Linux (Orca) meets it: over AT-SPI, the
way tests/atspi_baum.py reads the desktop program.

    dbus-run-session -- python3 -m tests.web.atspi_browser ORIGIN PICTURES [--engine chromium|webkit]

Runs in a D-Bus session of its own, where the accessibility bus starts on first use; starts an X
display of its own and the browser with a window on it and its accessibility on, loads the page
from ORIGIN and takes the walk of tests/schueler.py through AT-SPI alone: every window is found
as a dialog with its name and description (the question, the result), its radio buttons and its
button are read from the tree; options are chosen and buttons pressed through their actions. A
screen reader's finger, exploring the screen, finds each button and option where it stands: the
hit test at the middle of each returns it.
"""
import contextlib
import os
import time

import tests
from tests import schueler
from tests.web import browser, seite
from tests.anzeige import Anzeige, Fehler, befehl
from tests.fensterplan import AUSWERTUNG, START, START_TEXTE, ist_frage
from tests.web.seite import warte


def knoten(acc):
    """Every node below acc, depth first; a part of the tree that goes while it is walked (a
    window replaced by the next one) is passed over."""
    from gi.repository import GLib
    try:
        anzahl = acc.childCount
    except GLib.GError:
        return
    for i in range(anzahl):
        try:
            kind = acc[i]
        except (IndexError, GLib.GError):
            continue
        if kind is not None:
            yield kind
            yield from knoten(kind)


def rolle(acc):
    """The element's role name, or None once it has gone (the page's first, empty document is
    replaced while it loads)."""
    from gi.repository import GLib
    try:
        return acc.getRoleName()
    except GLib.GError:
        return None


def name(acc):
    from gi.repository import GLib
    try:
        return acc.name
    except GLib.GError:
        return None


def text(acc):
    t = acc.queryText()
    return t.getText(0, t.characterCount)


def hat(acc, zustand):
    """Whether the element is in that state now: AT-SPI's client keeps an element's states once
    read, and without a listener for state changes nothing tells it that they changed (a button
    read just before its window took the focus would stay unfocused)."""
    acc.clear_cache()
    return acc.getState().contains(zustand)


def zeilen(acc, tiefe=0):
    """The tree below a dialog as a screen reader is given it: role, name, description, state."""
    import pyatspi
    zustand = " ".join(z for z, art in (("checked", pyatspi.STATE_CHECKED), ("focused", pyatspi.STATE_FOCUSED))
                       if hat(acc, art))
    zustand = f" [{zustand}]" if zustand else ""
    inhalt = f" {text(acc)!r}" if acc.getRoleName() == "paragraph" else ""
    beschreibung = f" — {acc.description!r}" if acc.description else ""
    zeile = "  " * tiefe + f"{acc.getRoleName()} {acc.name!r}{beschreibung}{inhalt}{zustand}"
    return [zeile] + [z for i in range(acc.childCount) if acc[i] is not None for z in zeilen(acc[i], tiefe + 1)]


class AtspiHand(schueler.Hand):
    """The pupil with a screen reader: AT-SPI alone; b, the browser's driver, only to say where
    the page's focus is when a check fails."""

    def __init__(self, b, anwendung):
        super().__init__()
        self.b, self.anwendung = b, anwendung
        self.dokument = None
        self.gedruckt = set()

    def browser(self):
        import pyatspi
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop[i]
            if app is not None and app.name.lower().startswith(self.anwendung):
                return app
        return None

    def dialoge(self):
        if self.dokument is None:
            app = self.browser()
            dokumente = [k for k in knoten(app) if rolle(k) == "document web"] if app else []
            self.dokument = next((d for d in dokumente if name(d) == START), None)
            if self.dokument is None:
                return []
        return [k for k in knoten(self.dokument) if rolle(k) == "dialog"]

    def naechstes_fenster(self, vorher):
        def neues():
            # While the program loads, the page's stand-in for its start window is no window of it.
            if not self.b.skript("return (document.documentElement.dataset.verlauf || '').split(' ').includes('quiz')"):
                return None
            d = self.dialoge()
            if len(d) > 1:
                raise Fehler(f"two windows at once: {[x.name for x in d]}")
            return d[0] if d and (vorher is None or d[0] != vorher.griff) else None
        dialog = warte(neues, 90 if vorher is None else 30,
                       f"a dialog after {vorher.titel}" if vorher else "the start window's dialog")
        self.gezeigt_um = time.monotonic()
        return schueler.Fenster(dialog.name, dialog)

    def rolle(self, fenster, art):
        return [k for k in knoten(fenster.griff) if rolle(k) == art]

    def betaetige(self, acc):
        """Runs the element's own action, as a screen reader's user does."""
        aktion = acc.queryAction()
        namen = [aktion.getName(i).lower() for i in range(aktion.nActions)]
        treffer = [i for i, name in enumerate(namen) if name in ("click", "press", "activate", "check", "select")]
        if not treffer:
            raise Fehler(f"{acc.getRoleName()} {acc.name!r} has no action to press it: {namen}")
        aktion.doAction(treffer[0])

    def waehle(self, fenster, n, option):
        import pyatspi
        optionen = self.rolle(fenster, "radio button")
        self.betaetige(optionen[option - 1])
        warte(lambda: hat(optionen[option - 1], pyatspi.STATE_CHECKED), 10,
              f'option {option} of "{fenster.titel}" checked')

    def druecke(self, fenster):
        self.betaetige(self.rolle(fenster, "push button")[0])


def getroffen(dokument, x, y):
    """What a screen reader's finger finds at a point of the screen: the deepest element there,
    as Orca asks for it, one level at a time."""
    import pyatspi
    acc = dokument
    for _ in range(50):
        kind = acc.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if kind is None or kind == acc:
            return acc
        acc = kind
    raise Fehler(f"the hit test at {x}, {y} does not end")


def innerhalb(acc, ahne):
    """Whether acc is ahne or lies inside it (a button's own text, say)."""
    for _ in range(50):
        if acc is None:
            return False
        if acc == ahne:
            return True
        acc = acc.parent
    return False


def fingerprobe(hand, fenster):
    """At the middle of each button and option, the hit test finds that very one, or its own
    text (not the canvas it is drawn on); returns what it found, a line each."""
    import pyatspi
    zeilen_ = []
    for acc in hand.rolle(fenster, "push button") + hand.rolle(fenster, "radio button"):
        r = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = r.x + r.width // 2, r.y + r.height // 2
        ziel = getroffen(hand.dokument, x, y)
        zeile = f"at {x}, {y}: {acc.getRoleName()} {acc.name!r} -> {rolle(ziel)} {name(ziel)!r}"
        if not innerhalb(ziel, acc):
            raise Fehler(f'"{fenster.titel}": a finger does not find the control: {zeile}')
        zeilen_.append(zeile)
    return zeilen_


def pruefe(hand, fenster, sprache_trenner=","):
    """What a screen reader reads of the window: its name, its prompt or its texts, its four
    options, the result; the focus on its button."""
    import pyatspi
    d = fenster.griff
    # The window takes the screen reader's focus: on its button, the program's focus.
    try:
        warte(lambda: any(hat(k, pyatspi.STATE_FOCUSED) for k in hand.rolle(fenster, "push button")),
              10, f'the screen reader\'s focus on the button of "{fenster.titel}"')
    except Fehler as fehler:
        seite_jetzt = hand.b.skript(
            "const a = document.activeElement, c = document.getElementById('quiz');"
            "return [a ? a.tagName + '#' + a.id : null, c.getAttribute('aria-activedescendant'), document.hasFocus()];")
        raise Fehler(f"{fehler}; the page's focus (element, the canvas's active descendant, page focused): "
                     f"{seite_jetzt}\n" + "\n".join(zeilen(d)))
    baum = zeilen(d)
    treffer = fingerprobe(hand, fenster)
    art = "evaluation" if fenster.titel == AUSWERTUNG else "question" if ist_frage(fenster.titel) else "start"
    if art not in hand.gedruckt:
        hand.gedruckt.add(art)
        print(f"{fenster.titel} over AT-SPI:")
        print("\n".join("  " + z for z in baum))
        print("  the hit test:")
        print("\n".join("    " + z for z in treffer))
    texte = [text(k) for k in knoten(d) if k.getRoleName() == "paragraph"]
    knoepfe = [k.name for k in hand.rolle(fenster, "push button")]
    if art == "start":
        soll = (["Weiter"], START_TEXTE, " ".join(START_TEXTE))
    elif art == "evaluation":
        quote = schueler.erfolgsquote(sprache_trenner)
        soll = (["Ende"], [schueler.ERFOLGSSATZ, "Erfolgsquote:", quote],
                f"{schueler.ERFOLGSSATZ} Erfolgsquote: {quote}")
    else:
        optionen = hand.rolle(fenster, "radio button")
        gruppe = [k for k in knoten(d) if k.name == "Antworten" and k.childCount == 4]
        if len(optionen) != 4 or not all(o.name.strip() for o in optionen) or len(gruppe) != 1 \
                or [gruppe[0][i] for i in range(4)] != optionen:
            raise Fehler(f'"{fenster.titel}": not four named options in one group "Antworten":\n' + "\n".join(baum))
        frage = texte[0] if texte else ""
        soll = (["Weiter"], [frage], frage)
        if not frage.endswith("?"):
            raise Fehler(f'"{fenster.titel}" reads no question: {texte}')
    if knoepfe != soll[0] or sorted(texte) != sorted(soll[1]) or " ".join(d.description.split()) != soll[2]:
        raise Fehler(f'"{fenster.titel}" over AT-SPI: buttons {knoepfe}, texts {texte}, description '
                     f"{d.description!r}; expected {soll}\n" + "\n".join(baum))


@contextlib.contextmanager
def chromium():
    """Chromium with a window on a display of its own, its accessibility on."""
    with Anzeige(1280, 900) as anzeige:
        os.environ.update(DISPLAY=anzeige.name, ACCESSIBILITY_ENABLED="1")
        with seite.chromium("de-DE", (1280, 800), kopflos=False, schalter=["--force-renderer-accessibility"]) as t:
            # No window manager runs on the test's display to activate the browser's window, and
            # Chromium then at times takes its window for inactive (the page loses its focus and
            # fires no focus events), which a pupil's desktop never does: the page is told that
            # it has the focus, as in the active window of a desktop.
            t.execute_cdp_cmd("Emulation.setFocusEmulationEnabled", {"enabled": True})
            yield browser.Chromium(t)


# Each engine: how it starts, and its application's name on the accessibility bus.
ENGINES = {"chromium": (chromium, "chromium"),
           "webkit": (lambda: browser.webkit("de-DE", (1280, 800)), "minibrowser")}


def main(argv):
    # Well within the limit of the test that runs this one: a walk that cannot finish says
    # what it waited for.
    seite.frist(240)
    optionen = tests.argumentparser(description="The quiz in Chromium or WebKit as a screen reader on Linux "
                                    "meets it, over AT-SPI; run in a D-Bus session of its own.")
    optionen.add_argument("origin", metavar="ORIGIN", help="where the page is served, e.g. http://127.0.0.1:8000")
    optionen.add_argument("bilder", metavar="PICTURES", help="the folder for the screenshots")
    optionen.add_argument("--engine", choices=list(ENGINES), default="chromium", help="the browser (chromium)")
    a = optionen.parse_args(argv)
    __import__("pyatspi")  # fails here, with its name, where python3-pyatspi is missing
    from gi.repository import Gio, GLib
    # The accessibility bus says that a screen reader is there, as a desktop with Orca on does.
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)
    starten, anwendung = ENGINES[a.engine]
    with starten() as b:
        b.laden(a.origin + "/index.html")
        hand = AtspiHand(b, anwendung)
        schueler.ganzer_lauf(hand, True, lambda fenster: pruefe(hand, fenster))
        print("windows:", " | ".join(hand.titel_gesehen))
        warte(lambda: b.skript("return !document.getElementById('ende').hidden;"), 10,
              "the page to say that the quiz is over after Ende")
        b.foto(os.path.join(a.bilder, f"atspi-{a.engine}-ende.png"))
    print(f"over AT-SPI in {a.engine}: every window read and answered, every control found by a finger")
    return 0


if __name__ == "__main__":
    befehl(main)
