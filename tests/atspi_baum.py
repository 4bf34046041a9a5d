"""Walks the quiz's accessibility tree over AT-SPI, as a screen reader sees it.

Run by atspi.sh inside a D-Bus session with the accessibility bus and the program started.
Checks the start window, presses "Weiter" through the accessibility interface, answers every
question through it (an option's action, then "Weiter"), and checks the question windows and
the evaluation window on the way: each is a window that tells its content in its description,
and a question's four options are one named group.

    python3 -m tests.atspi_baum [PID]    PID: the program's process, to stop waiting for it once it has ended
"""
import sys
import time

import tests
from tests.fensterplan import START_TEXTE

# Before the accessibility client is loaded: --help and a wrong argument need no bus.
_optionen = tests.argumentparser(description="Walks the quiz's accessibility tree over AT-SPI.")
_optionen.add_argument("pid", metavar="PID", type=int, nargs="?", help="the program's process")
ARGUMENTE = _optionen.parse_args()

import pyatspi  # noqa: E402
from gi.repository import Atspi  # noqa: E402

# The roles a screen reader announces, as AT-SPI's constants: their printed names change between
# versions (AT-SPI 2.56 prints the push button as "button", 2.46 as "push button").
KNOPF = pyatspi.ROLE_PUSH_BUTTON
BESCHRIFTUNG = pyatspi.ROLE_LABEL
GRUPPE = pyatspi.ROLE_PANEL
OPTION = pyatspi.ROLE_RADIO_BUTTON
FENSTER = (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG)
BILD = (pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON)
LEER = (pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL)


def laeuft(pid):
    """Whether the process still runs (an ended one stays a zombie until it is waited for)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rpartition(")")[2].split()[0] not in ("Z", "X")
    except FileNotFoundError:
        return False


def quiz_anwendung():
    quiz = ARGUMENTE.pid
    for _ in range(200):
        if quiz is not None and not laeuft(quiz):
            sys.exit("the quiz ended before it appeared on the accessibility bus")
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop[i]
            if app is not None and app.name == "webdesign-quiz":
                return app
        time.sleep(0.1)
    sys.exit("the quiz did not appear on the accessibility bus")


def knoten(acc):
    """Every node below acc, depth first."""
    for i in range(acc.childCount):
        kind = acc[i]
        if kind is None:
            continue
        yield kind
        yield from knoten(kind)


# When the window last found visible was found.
gefunden_um = 0.0


def sichtbares_fenster(app, titel_anfang, ausser=None):
    global gefunden_um
    for _ in range(100):
        for i in range(app.childCount):
            fenster = app[i]
            if fenster is not None and fenster.name.startswith(titel_anfang) and fenster.name != ausser \
                    and fenster.getState().contains(pyatspi.STATE_SHOWING):
                gefunden_um = time.monotonic()
                return fenster
        time.sleep(0.1)
    sys.exit(f'no visible window titled "{titel_anfang}…"')


def beschreibe(fenster):
    """Role and name of every node below the window."""
    return [(k.getRole(), k.name) for k in knoten(fenster)]


def lesbar(baum):
    """The same with the roles' printed names, for the log."""
    return [(Atspi.role_get_name(rolle), name) for rolle, name in baum]


def pruefe(bedingung, was):
    if not bedingung:
        sys.exit("FAIL: " + was)
    print("ok:", was)


def pruefe_bald(bedingung, was, frist=10):
    """Checks a state that the program reaches on its own time (the bus delivers it later):
    asks until it holds, and fails only after the deadline."""
    ende = time.monotonic() + frist
    while not bedingung() and time.monotonic() < ende:
        time.sleep(0.02)
    pruefe(bedingung(), was)


def betaetige(acc):
    """Runs the control's own action, as a screen reader's user does."""
    aktion = acc.queryAction()
    namen = [aktion.getName(i).lower() for i in range(aktion.nActions)]
    aktion.doAction(next(i for i, name in enumerate(namen) if name in ("press", "toggle", "click")))


def weiter(fenster):
    # The program takes a press in the first moments of a window (the desktop's double-click
    # interval, 400 ms here) as the rest of a double click and ignores it. This wait is that
    # rule, counted from when the window was found; the checks since then count towards it.
    time.sleep(max(0.0, gefunden_um + 0.6 - time.monotonic()))
    betaetige(next(k for k in knoten(fenster) if k.getRole() == KNOPF))


def pruefe_fenster(fenster, beschreibung):
    pruefe(fenster.getRole() in FENSTER, f'"{fenster.name}" is a window ({fenster.getRoleName()})')
    pruefe(fenster.description == beschreibung, f'"{fenster.name}" tells {beschreibung!r} ({fenster.description!r})')


app = quiz_anwendung()
start = sichtbares_fenster(app, "Grundlagen des Webdesigns")
baum = beschreibe(start)
print("start window:", lesbar(baum))
pruefe_fenster(start, "\n".join(START_TEXTE))
pruefe((KNOPF, "Weiter") in baum, 'start window has the button "Weiter"')
pruefe(all((BESCHRIFTUNG, text) in baum for text in START_TEXTE), "start window reads its title")
bilder = [k for k in knoten(start) if k.getRole() in BILD]
pruefe(len(bilder) == 1 and bilder[0].name == "Emblem" and bilder[0].description, "the emblem is a described picture")
pruefe(not any(rolle in LEER and not name for rolle, name in baum), "nothing nameless is announced")
weiter(start)

gesehen = []
fenster = sichtbares_fenster(app, "Frage ")
while fenster.name.startswith("Frage "):
    gesehen.append(fenster.name)
    baum = beschreibe(fenster)
    print(fenster.name, lesbar(baum))
    frage = next(name for rolle, name in baum if rolle == BESCHRIFTUNG)
    pruefe_fenster(fenster, frage)
    pruefe(frage.endswith("?"), "the question reads its prompt")
    gruppe = next((k for k in knoten(fenster) if k.getRole() == GRUPPE and k.name == "Antworten"), None)
    pruefe(gruppe is not None and [gruppe[i].getRole() for i in range(gruppe.childCount)] == [OPTION] * 4,
           'the four options are one group "Antworten"')
    pruefe((KNOPF, "Weiter") in baum, 'the question has the button "Weiter"')
    pruefe(not any(rolle in LEER and not name for rolle, name in baum), "nothing nameless is announced")
    betaetige(gruppe[0])
    pruefe_bald(lambda: gruppe[0].getState().contains(pyatspi.STATE_CHECKED), "the first option is selected")
    vorher = fenster.name
    weiter(fenster)
    fenster = sichtbares_fenster(app, "", ausser=vorher)

pruefe(len(gesehen) == 12 and len(set(gesehen)) == 12, "twelve different questions were answered")
pruefe(fenster.name == "Auswertung:", "the evaluation follows")
baum = beschreibe(fenster)
print(fenster.name, lesbar(baum))
satz = next(name for rolle, name in baum if rolle == BESCHRIFTUNG and name.startswith("Sie haben von 12 Fragen"))
quote = next(name for rolle, name in baum if rolle == BESCHRIFTUNG and name.endswith(" %"))
pruefe_fenster(fenster, f"{satz}\nErfolgsquote: {quote}")
print("accessibility tree as expected")
