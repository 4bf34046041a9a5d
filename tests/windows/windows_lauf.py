"""The Windows program under Wine, from outside, as a pupil and a school's administrator meet it.

    python3 -m tests.windows.windows_lauf maus|tastatur PROGRAM.exe EMBLEM_DIR   a whole run by mouse or by keyboard
    python3 -m tests.windows.windows_lauf platz100|platz150 PROGRAM.exe EMBLEM_DIR
                        every window's place and size with Windows set to 96 or 144 dpi (100 %
                        or 150 %), and its icon; at 150 % the emblem against its picture
                        rendered for that size
    python3 -m tests.windows.windows_lauf msi OLDER.msi=VERSION PACKAGE.msi=VERSION REBUILT.msi=VERSION
                        silent installs of an older version's package, then of this one over it,
                        then of a rebuild of this one over that: each time one entry in "Apps and
                        Features" and one program folder; the Start-menu entry, a whole run of the
                        installed program, silent removal that leaves nothing

Each run has a copy of the test's Wine prefix (wine.py) and an X display of its own; without a
window manager, each of the program's windows is one X window: its client area.
"""
import argparse
import os
import subprocess

import tests
from tests import png
from tests.anzeige import Anzeige, Fehler, befehl, brauche, ruhiges_bild
from tests.fensterplan import EMBLEM_START, START, innen, px
from tests.ganzer_lauf import Lauf, ganzer_lauf
from tests.windows.wine import Prefix, WINE

# The walk's keys as X key names, pressed together.
X_TASTEN = {"Tab": ["Tab"], "Shift+Tab": ["Shift_L", "Tab"], "Space": ["space"], "Down": ["Down"],
            "Enter": ["Return"]}


class WineLauf(Lauf):
    doppelklick = 0.5  # Windows' double-click interval

    def __init__(self, anzeige, befehl, env, tastatur=False):
        super().__init__(anzeige, befehl, 1, env)
        self.tastatur = tastatur

    def taste(self, fenster, name):
        self.x_tasten(fenster.griff, *X_TASTEN[name])

    def x_tasten(self, fenster, *namen):
        """Presses the keys together (a modifier first), with the pointer on the window: without
        a window manager the X keyboard focus follows the pointer."""
        from Xlib import XK
        from Xlib.ext import xtest
        X = self.X
        mitte = self.root.translate_coords(fenster, 2, 2)
        xtest.fake_input(self.dpy, X.MotionNotify, x=mitte.x, y=mitte.y)
        codes = [self.dpy.keysym_to_keycode(XK.string_to_keysym(n)) for n in namen]
        for code in codes:
            xtest.fake_input(self.dpy, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.dpy, X.KeyRelease, code)
        self.dpy.sync()

    def ort(self, fenster):
        """The window's client area on the screen: x, y, width, height in device pixels."""
        ecke = self.root.translate_coords(fenster, 0, 0)
        g = fenster.get_geometry()
        return ecke.x, ecke.y, g.width, g.height

    def icon_groessen(self, fenster):
        """The sizes of the icon images that the window gives the desktop (_NET_WM_ICON)."""
        eigenschaft = fenster.get_full_property(self.dpy.intern_atom("_NET_WM_ICON"), self.X.AnyPropertyType)
        werte, groessen = list(eigenschaft.value) if eigenschaft else [], []
        while len(werte) >= 2:
            w, h = werte[0], werte[1]
            groessen.append((w, h))
            werte = werte[2 + w * h:]
        return groessen

    def bild(self, fenster, x, y, w, h):
        """The window's pixels in that rectangle, as rows of (r, g, b)."""
        rgb = png.aus_bgrx(fenster.get_image(x, y, w, h, self.X.ZPixmap, 0xffffffff).data)
        return [[tuple(rgb[i:i + 3]) for i in range(zeile * w * 3, (zeile + 1) * w * 3, 3)] for zeile in range(h)]


def plaetze(lauf, faktor, emblem_dir):
    """A whole run by keyboard that measures each window as it comes."""
    abweichungen = []

    def messen(fenster):
        name = fenster.titel
        x, y, w, h = lauf.ort(fenster.griff)
        erwartet = [v * faktor for v in innen(name)]
        if any(abs(ist - soll) > 1 for ist, soll in zip((x, y, w, h), erwartet)):
            abweichungen.append(f"{name}: {x},{y} {w}x{h}, expected {erwartet}")
        # Windows asks for the large icon at 32 pixels times the scale.
        icon = round(32 * faktor)
        if (icon, icon) not in lauf.icon_groessen(fenster.griff):
            abweichungen.append(f"{name}: no {icon} x {icon} window icon, only {lauf.icon_groessen(fenster.griff)}")
        if name == START and faktor != 1:
            emblem_pruefen(lauf, fenster.griff, faktor, emblem_dir)

    rc = ganzer_lauf(lauf, messen)
    if abweichungen:
        raise Fehler("windows not at their places:\n  " + "\n  ".join(abweichungen))
    return rc


def emblem_pruefen(lauf, fenster, faktor, emblem_dir):
    """The start window's emblem, pixel by pixel, against its picture made for this scale, once
    Wine has painted it (it paints a window some time after mapping it)."""
    # Rounded as the toolkit rounds device pixels: halves up.
    ex, ey, ew, eh = EMBLEM_START
    x, y = int(px(ex) * faktor + 0.5), int(px(ey) * faktor + 0.5)
    w, h = int(px(ew) * faktor + 0.5), int(px(eh) * faktor + 0.5)
    soll = png.auf_weiss(os.path.join(emblem_dir, f"{w}x{h}.png"))

    def abweichend(ist):
        return png.abweichende_pixel(ist, soll)

    ist = ruhiges_bild(lambda: lauf.bild(fenster, x, y, w, h), 30, f"the emblem at {faktor * 100:.0f} %",
                       lambda bild: abweichend(bild) <= w * h // 100)
    anzahl = abweichend(ist)
    print(f"emblem {w}x{h} at {x},{y}: {anzahl} pixels differ from its picture")
    if anzahl > w * h // 100:
        raise Fehler(f"the emblem at {faktor * 100:.0f} % is not its {w}x{h} picture: {anzahl} pixels "
                     "differ in the settled picture, 30 s after the window came")


def eintraege(env):
    """The quiz's entries in "Apps and Features": (product code, version) of each."""
    ausgabe = subprocess.run([WINE, "reg", "query", r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall", "/s"],
                             env=env, capture_output=True, text=True, errors="replace").stdout
    gefunden, schluessel, werte = [], None, {}
    for zeile in ausgabe.splitlines() + [""]:
        if zeile.startswith("HKEY_") or not zeile.strip():
            if werte.get("DisplayName") == START:
                gefunden.append((schluessel.rpartition("\\")[2], werte.get("DisplayVersion")))
            schluessel, werte = zeile.strip(), {}
        else:
            teile = zeile.split(None, 2)
            if len(teile) == 3:
                werte[teile[0]] = teile[2]
    return gefunden


def msi(pakete, prefix):
    env = prefix.umgebung()
    laufwerk = os.path.join(prefix.pfad, "drive_c")
    programme = os.path.join(laufwerk, "Program Files")

    def dateien():
        return {os.path.relpath(os.path.join(o, d), laufwerk)
                for o, _, ds in os.walk(laufwerk) for d in ds}

    def ordner():
        return sorted(d for d in os.listdir(programme) if "Webdesign" in d)

    vorher = dateien()
    codes = []
    for paket, version in pakete:
        rc = subprocess.call([WINE, "msiexec", "/i", paket, "/qn"], env=env)
        if rc != 0:
            raise Fehler(f"msiexec /i {os.path.basename(paket)}: exit code {rc}")
        liste = eintraege(env)
        print(f"after {os.path.basename(paket)}: entries {liste}, program folders {ordner()}")
        if len(liste) != 1 or liste[0][1] != version or ordner() != [START]:
            raise Fehler(f"after installing {os.path.basename(paket)}: entries {liste} (expected one, version "
                         f"{version}), program folders {ordner()}")
        codes.append(liste[0][0])
    if len(set(codes)) != 3:
        raise Fehler(f"the three packages share a product code: {codes}")
    neu = sorted(dateien() - vorher)
    print("installed:", *neu, sep="\n  ")
    programm = os.path.join(programme, START, "webdesign-quiz.exe")
    if not os.path.isfile(programm):
        raise Fehler(f"not installed to Program Files: {neu}")
    # Per machine on Windows; Wine's installer puts the entry in the installing user's menu.
    if len([d for d in neu if d.endswith(os.path.join("Start Menu", "Programs", START + ".lnk"))]) != 1:
        raise Fehler(f'not one Start-menu entry "{START}": {neu}')
    lauf = WineLauf(prefix.anzeige, [WINE, programm], env)
    try:
        rc = ganzer_lauf(lauf)
    finally:
        print("seen:", ", ".join(lauf.titel_gesehen))
        lauf.beenden()
    if rc != 0:
        raise Fehler(f"the installed program: exit code {rc}")
    rc = subprocess.call([WINE, "msiexec", "/x", pakete[-1][0], "/qn"], env=env)
    if rc != 0:
        raise Fehler(f"msiexec /x: exit code {rc}")
    uebrig = sorted(d for d in dateien() - vorher if "Webdesign" in d or d.endswith(".lnk"))
    if uebrig or os.path.exists(os.path.dirname(programm)) or eintraege(env):
        raise Fehler(f"left behind after removal: {uebrig}, entries {eintraege(env)}")
    print("installed over an older version and over itself, ran a whole quiz, removed without a trace")
    return 0


def argumente(argv):
    """The run and its files, as the usage at the top says; anything else is refused."""
    optionen = tests.argumentparser(description=__doc__.split("\n\n")[0],
                                    formatter_class=argparse.RawDescriptionHelpFormatter,
                                    epilog=__doc__.split("\n\n", 1)[1])
    optionen.add_argument("art", choices=["maus", "tastatur", "platz100", "platz150", "msi"])
    optionen.add_argument("dateien", nargs="+", metavar="FILE")
    a = optionen.parse_args(argv)
    if a.art == "msi" and (len(a.dateien) != 3 or not all("=" in d for d in a.dateien)):
        optionen.error("msi takes OLDER.msi=VERSION PACKAGE.msi=VERSION REBUILT.msi=VERSION")
    if a.art != "msi" and len(a.dateien) != 2:
        optionen.error(f"{a.art} takes PROGRAM.exe EMBLEM_DIR")
    return a.art, a.dateien


def main(argv):
    art, dateien = argumente(argv)
    brauche("Xvfb", WINE, module=["Xlib"])
    datei = os.path.abspath(dateien[0])
    faktor = 1.5 if art == "platz150" else 1
    with Anzeige(1920, 1080) as anzeige, Prefix(anzeige, dpi=int(96 * faktor)) as prefix:
        if art == "msi":
            return msi([(os.path.abspath(a.rpartition("=")[0]), a.rpartition("=")[2]) for a in dateien], prefix)
        lauf = WineLauf(anzeige, [WINE, datei], prefix.umgebung(), tastatur=art != "maus")
        try:
            if art in ("maus", "tastatur"):
                rc = ganzer_lauf(lauf)
            else:
                rc = plaetze(lauf, faktor, dateien[1])
        finally:
            print("seen:", ", ".join(lauf.titel_gesehen))
            lauf.beenden()
    if rc != 0:
        raise Fehler(f"exit code {rc}")
    print(f"{art}: done, exit code 0")
    return 0


if __name__ == "__main__":
    befehl(main)
