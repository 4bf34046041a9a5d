"""The quiz's windows as the tests from outside meet them: the window titles, where each window's
client area stands on the desktop and how large it is, where its controls and its two navy rules
are, and which option of each question is right. One table for the whole runs on Linux, under
Wine and in the browser.

Places and sizes are in twips (15 make a pixel at 96 dpi); a control's place is measured from the
top left corner of its window's client area.
"""

START = "Grundlagen des Webdesigns"
AUSWERTUNG = "Auswertung:"
# The start window's two texts, from top to bottom; a screen reader says them as its description.
START_TEXTE = ["Webdesign", "Grundlagen - Theorie"]
FRAGEN = 12

# Every window's client area, and where it stands on the desktop: the start window and question
# 1 stand 90 twips higher than the others.
GROESSE = (7905, 5625)
ORT_OBEN, ORT_UNTEN = (4020, 3015), (4020, 3105)

# "Weiter >" on the start window and every question, "Ende" on the evaluation: x, y, w, h.
WEITER = (6720, 4920, 1155, 675)
ENDE = (6660, 4860, 1215, 735)
# The emblem on the start window.
EMBLEM_START = (120, 180, 1935, 2205)

# The options' rows, y and height; questions 7 and 12 have their own. Every option begins at
# x = 360; a click goes on its circle, near the left end.
_ZEILEN = [(2460, 372), (3000, 372), (3540, 372), (4080, 372)]
OPTIONEN = {n: _ZEILEN for n in range(1, FRAGEN + 1)}
OPTIONEN[7] = [(2340, 552), (3060, 372), (3600, 552), (4320, 495)]
OPTIONEN[12] = [(2400, 372), (3060, 372), (3720, 435), (4380, 435)]
OPTION_X, KREIS_X = 360, 300

# The right option of each question, 1 to 4.
RICHTIG = [4, 4, 3, 3, 2, 3, 1, 3, 4, 1, 4, 3]

# The two navy rules: the y of the top one (Line1), the x of the right one (Line2).
LINIEN = {START: (300, 7620), "Frage": (240, 7680), AUSWERTUNG: (240, 7680)}


def px(twips):
    """Twips to pixels at 96 dpi, rounded as the windows are laid out."""
    return (twips + 7) // 15


def ist_frage(titel):
    return titel.startswith("Frage ") and titel.endswith(":")


def frage_nummer(titel):
    if not ist_frage(titel):
        raise ValueError(f"not a question window: {titel!r}")
    return int(titel[len("Frage "):-1])


def ort(titel):
    """Where the window's client area stands on the desktop, twips."""
    return ORT_OBEN if titel in (START, "Frage 1:") else ORT_UNTEN


def innen(titel):
    """The client area in pixels at 96 dpi: x, y, width, height."""
    x, y = ort(titel)
    return [px(x), px(y), px(x + GROESSE[0]) - px(x), px(y + GROESSE[1]) - px(y)]


def linien(titel):
    return LINIEN["Frage" if ist_frage(titel) else titel]


def mitte(rechteck):
    """The middle of a rectangle x, y, w, h (twips)."""
    x, y, w, h = rechteck
    return x + w / 2, y + h / 2


def knopf(titel):
    """The rectangle of the window's button: "Ende" on the evaluation, else "Weiter >"."""
    return ENDE if titel == AUSWERTUNG else WEITER


def option_punkt(n, option):
    """Where a click chooses option 1 … 4 of question n (twips): on its circle."""
    y, h = OPTIONEN[n][option - 1]
    return OPTION_X + KREIS_X, y + h / 2
