"""A pupil's whole run through the quiz: the one walk that the tests from outside take on every
platform, on Linux (ganzer_lauf.py), under Wine (windows/windows_lauf.py) and in the browser
(web/im_browser.py).

The start window; the twelve questions in the program's order, the first one left without an
answer once (it must come again later), the right option on the first seven answered and a
wrong one on the others; the evaluation ("Sie haben von 12 Fragen 7 richtig beantwortet!",
58.33 %); "Ende". After each window the walk checks that it is the only one and that the titles
come in a possible order; at the end, that every question came once, the one left out twice.

How the pupil works, and what can be seen of the windows, is the platform's: a Hand. It finds
the next window, clicks or taps a point of it, presses keys, and checks what it can (places,
texts, the focus).
"""
import time

from tests.anzeige import Fehler
from tests.fensterplan import AUSWERTUNG, FRAGEN, RICHTIG, START, frage_nummer, ist_frage, knopf, mitte, option_punkt

RECHTE_ANTWORTEN = 7
ERFOLGSSATZ = f"Sie haben von {FRAGEN} Fragen {RECHTE_ANTWORTEN} richtig beantwortet!"


def erfolgsquote(trenner):
    """The success rate of the walk with the locale's decimal separator."""
    return f"58{trenner}33 %"


# By keyboard alone: Tab from the button to the first option (the prompt takes no focus), Space
# chooses it, the arrow keys move the choice on, Shift+Tab goes back to the button, Enter presses
# it. Each key with what has the focus after it: 'knopf', or the option's number.
def tasten_zur_option(option):
    folge = [("Tab", 1), ("Space", 1)]
    folge += [("Down", k) for k in range(2, option + 1)]
    folge.append(("Shift+Tab", "knopf"))
    return folge


class Fenster:
    """A window as the hand found it: its title, and what the hand needs to reach it again."""

    def __init__(self, titel, griff=None):
        self.titel, self.griff = titel, griff

    def __repr__(self):
        return f"Fenster({self.titel!r})"


class Hand:
    """What the walk needs of a platform. naechstes_fenster, tippe and taste are the platform's;
    with tastatur the pupil works by keyboard alone, else by pointing (mouse or finger)."""

    tastatur = False
    doppelklick = 0.4  # the desktop's double-click interval, seconds

    def __init__(self):
        self.titel_gesehen = []
        self.gezeigt_um = 0.0

    def naechstes_fenster(self, vorher):
        """Waits until vorher (None at the start) has gone and one window is visible; fails if two
        are. Returns it as a Fenster and notes when it was found (gezeigt_um)."""
        raise NotImplementedError

    def tippe(self, fenster, punkt):
        """A click or a tap at a point of the window's client area, in twips."""
        raise NotImplementedError

    def taste(self, fenster, name):
        """A key ('Tab', 'Shift+Tab', 'Space', 'Down', 'Enter') to the window."""
        raise NotImplementedError

    def pruefe_fokus(self, fenster, soll):
        """Checks, where the platform lets the test see it, that the focus is on soll ('knopf' or
        an option's number); waits for it as long as the program may take."""

    def waehle(self, fenster, n, option):
        if self.tastatur:
            self.pruefe_fokus(fenster, "knopf")
            for name, fokus in tasten_zur_option(option):
                self.taste(fenster, name)
                self.pruefe_fokus(fenster, fokus)
        else:
            self.tippe(fenster, option_punkt(n, option))

    def druecke(self, fenster):
        """Presses the window's button: "Weiter >", or "Ende" on the evaluation."""
        if self.tastatur:
            self.pruefe_fokus(fenster, "knopf")
            self.taste(fenster, "Enter")
        else:
            self.tippe(fenster, mitte(knopf(fenster.titel)))

    def warte_doppelklick(self):
        """The program takes a press in the first moments of a window as the rest of a double
        click that began on the window before (the desktop's interval) and ignores it. This wait
        is that rule, counted from when the window was found, not a guess at the program's speed."""
        rest = self.gezeigt_um + self.doppelklick + 0.2 - time.monotonic()
        if rest > 0:
            time.sleep(rest)


def ganzer_lauf(hand, auslassen=True, bei_fenster=None):
    """Takes the quiz from the start window to the press on "Ende"; calls bei_fenster(fenster)
    as each window comes (on the evaluation, right before "Ende"). With auslassen the first
    question is left without an answer once. Returns the titles in order."""
    titel = hand.titel_gesehen
    beantwortet, ausgelassen, fenster = [], None, None
    while True:
        fenster = hand.naechstes_fenster(fenster)
        titel.append(fenster.titel)
        if len(titel) > FRAGEN + 3:
            raise Fehler(f"more windows than the start, twelve questions, one again and the evaluation: {titel}")
        if bei_fenster:
            bei_fenster(fenster)
        if fenster.titel == AUSWERTUNG and len(beantwortet) == FRAGEN:
            break
        if len(titel) == 1:
            if fenster.titel != START:
                raise Fehler(f'the first window is "{fenster.titel}", not the start window')
        elif not ist_frage(fenster.titel):
            raise Fehler(f'window "{fenster.titel}" after {titel[:-1]}')
        else:
            n = frage_nummer(fenster.titel)
            if n in beantwortet:
                raise Fehler(f"question {n} came again after it was answered: {titel}")
            if auslassen and ausgelassen is None:
                ausgelassen = n  # no answer: this question must come again
            else:
                richtig = RICHTIG[n - 1]
                hand.waehle(fenster, n, richtig if len(beantwortet) < RECHTE_ANTWORTEN else richtig % 4 + 1)
                beantwortet.append(n)
        hand.warte_doppelklick()
        hand.druecke(fenster)

    fragen = titel[1:-1]
    if len(fragen) != FRAGEN + (1 if auslassen else 0) or len(set(fragen)) != FRAGEN \
            or (auslassen and fragen.count(f"Frage {ausgelassen}:") != 2):
        raise Fehler(f"expected the start window, twelve different questions (the unanswered one twice) "
                     f"and the evaluation, saw {titel}")
    hand.warte_doppelklick()
    hand.druecke(fenster)
    return titel
