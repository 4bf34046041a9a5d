"""The quiz's windows as a Wayland compositor placed them, read from the compositor's own log:
each window it showed must have the quiz's size and lie wholly on its screen.

    python3 fensterbericht.py mutter|kwin LOG

mutter logs the size a window asks for and where its constraints put the window. KWin logs, through tests/wayland/kwin-fenster, each window's
title, its frame (with KWin's title bar) and its content. Exit code 0 if every window is right and
at least one was shown, 1 otherwise, with what was wrong.
"""

import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from tests import fensterplan  # noqa: E402

SCHIRM = (0, 0, 1024, 768)
GROESSE = tuple(fensterplan.innen(fensterplan.START)[2:])
TITEL = {fensterplan.START, fensterplan.AUSWERTUNG} | {f"Frage {n}:" for n in range(1, fensterplan.FRAGEN + 1)}


def auf_schirm(r):
    x, y, b, h = r
    return x >= SCHIRM[0] and y >= SCHIRM[1] and x + b <= SCHIRM[2] and y + h <= SCHIRM[3]


# mutter 43 names a window W3, mutter 48 W3 (its title); mutter 43 writes a place as
# "245,119 +527,375", mutter 48 as "246,180 533x408".
_FENSTER = r"(W\d+)(?: \(([^)]*)\))?"
_RECHTECK = r"(-?\d+),(-?\d+) \+?(\d+)[,x](\d+)"
# The size a window asks for: the quiz's own, or (Qt 6.8) that with Qt's frame around it, 3 px at
# the sides and below and a title bar of 30 px. Qt 6.4 leaves its frame out of the size it asks for.
GROESSEN = {GROESSE, (GROESSE[0] + 6, GROESSE[1] + 33)}


def mutter(text):
    """Yields (name, what is wrong or None) per window mutter showed."""
    aktuell, ort, grenzen, titel, gezeigt = None, {}, {}, {}, []
    for zeile in text.splitlines():
        if m := re.search(rf"Window {_FENSTER} sets (min|max) size (\d+) x (\d+)", zeile):
            grenzen[(m[1], m[3])] = (int(m[4]), int(m[5]))
        elif m := re.search(rf"Constraining {_FENSTER} in ", zeile):
            aktuell = m[1]
        elif m := re.search(rf"info->current is {_RECHTECK} after constrain_partially_onscreen", zeile):
            if aktuell:
                ort[aktuell] = tuple(int(z) for z in m.groups())
        elif m := re.search(rf"Showing window {_FENSTER}, .*placed: 1", zeile):
            if m[1] not in gezeigt:
                gezeigt.append(m[1])
        if m and m[2] and m[2] != "[untitled]":
            titel[m[1]] = m[2]
    for name in gezeigt:
        r, kleinst, groesst = ort.get(name), grenzen.get((name, "min")), grenzen.get((name, "max"))
        if name in titel and titel[name] not in TITEL:
            yield name, f"titled {titel[name]!r}, not a window of the quiz"
        elif r is None:
            yield name, "no place recorded"
        elif kleinst != groesst or kleinst not in GROESSEN:
            yield name, f"size from {kleinst} to {groesst}, not fixed at one of {sorted(GROESSEN)}"
        elif r[2:] != kleinst:
            yield name, f"placed at {r}, not at its size {kleinst}"
        elif not auf_schirm(r):
            yield name, f"placed at {r}, not wholly on the screen {SCHIRM}"
        else:
            yield name, None


def kwin(text):
    """Yields (title, what is wrong or None) per report of KWin's script."""
    leser = json.JSONDecoder()
    for m in re.finditer(r"js: quiz-fenster ", text):
        bericht, _ = leser.raw_decode(text, m.end())
        titel, rahmen, inhalt = bericht["titel"], bericht["rahmen"], bericht["inhalt"]
        innen = (inhalt[0] >= rahmen[0] and inhalt[1] >= rahmen[1]
                 and inhalt[0] + inhalt[2] <= rahmen[0] + rahmen[2] and inhalt[1] + inhalt[3] <= rahmen[1] + rahmen[3])
        if titel not in TITEL:
            yield titel, "not a window of the quiz"
        elif tuple(inhalt[2:]) != GROESSE:
            yield titel, f"content {inhalt}, not {GROESSE[0]}x{GROESSE[1]}"
        elif not innen or rahmen[3] <= inhalt[3]:
            yield titel, f"frame {rahmen} has no title bar above the content {inhalt}"
        elif not auf_schirm(rahmen):
            yield titel, f"frame {rahmen} not wholly on the screen {SCHIRM}"
        else:
            yield titel, None


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("mutter", "kwin"):
        sys.exit("usage: fensterbericht.py mutter|kwin LOG")
    with open(sys.argv[2], encoding="utf-8", errors="replace") as datei:
        text = datei.read()
    ergebnisse = list((mutter if sys.argv[1] == "mutter" else kwin)(text))
    fehler = [(name, was) for name, was in ergebnisse if was]
    for name, was in fehler:
        print(f"FAIL: {sys.argv[1]}: window {name}: {was}")
    if not ergebnisse:
        print(f"FAIL: {sys.argv[1]} reported no window")
        return 1
    if not fehler:
        print(f"{sys.argv[1]}: {len(ergebnisse)} windows reported, each at the quiz's size "
              f"({GROESSE[0]}x{GROESSE[1]}) and wholly on the screen")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
