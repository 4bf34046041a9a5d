"""Runs Windows programs under Wine, each in a Wine prefix and on an X display of its own.

    python3 -m tests.windows.wine vorlage DIR
                                   makes a booted Wine prefix in DIR, set up like a pupil's PC
    python3 -m tests.windows.wine [--unverwaltet] [--dpi N] -- PROGRAM.exe ARGS ...
                                   runs the program in a copy of that prefix (QUIZ_WINE_VORLAGE;
                                   without it, in a new one) on a private X display, with
                                   Windows set to N dpi (96 unless told: 100 %), and returns
                                   its exit code

No window manager runs on the test displays. Wine's X11 driver then waits two seconds, every
time a window is hidden, for one to confirm it; --unverwaltet tells Wine to manage the windows
itself, as Windows does, so that test programs which show and hide windows by the hundred are
not slowed down by a wait that no Windows PC has. Tests that look at the windows from outside
(their X properties) keep the usual setting.

Windows has Arial; Wine has not, so the prefix finds Liberation Sans, which has Arial's metrics,
under that name. A copy of the prefix shares the template's files through hard links; the
files at the prefix's top, which Wine writes in place (the registry among them), are copied
whole, so no run changes the template.
"""
import argparse
import os
import shutil
import subprocess
import tempfile

import tests
from tests.anzeige import Anzeige, Fehler, befehl, brauche

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"


def umgebung(prefix, basis=None):
    env = dict(basis if basis is not None else os.environ)
    # No Mono or Gecko installers: the quiz uses neither. Wine's own chatter stays off. Wine
    # hands no QT_ variable to Windows programs, only WINEQT_ ones without their prefix: the
    # toolkit's messages and the tests' results go to the error and standard output, not to
    # the debugger, as they would where no console is attached.
    env.update(WINEPREFIX=prefix, WINEARCH="win64", WINEDLLOVERRIDES="mscoree,mshtml=",
               WINEDEBUG="-all", WINEQT_FORCE_STDERR_LOGGING="1")
    return env


def reg_add(env, schluessel, name, wert, art="REG_SZ"):
    subprocess.run([WINE, "reg", "add", schluessel, "/v", name, "/t", art, "/d", str(wert), "/f"],
                   env=env, check=True, stdout=subprocess.DEVNULL)


def dpi_setzen(env, dpi):
    for schluessel in (r"HKCU\Control Panel\Desktop",
                       r"HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts"):
        reg_add(env, schluessel, "LogPixels", dpi, "REG_DWORD")


def vorlage(ziel):
    shutil.rmtree(ziel, ignore_errors=True)
    with Anzeige() as anzeige:
        env = umgebung(ziel, anzeige.umgebung())
        subprocess.run([WINE, "wineboot", "--init"], env=env, check=True)
        reg_add(env, r"HKCU\Software\Wine\Fonts\Replacements", "Arial", "Liberation Sans")
        dpi_setzen(env, 96)
        subprocess.run([WINESERVER, "-w"], env=env, check=True)
    if not os.path.isfile(os.path.join(ziel, "system.reg")):
        raise Fehler(f"wineboot made no prefix in {ziel}")


class Prefix:
    """A throw-away copy of the template prefix for programs on the given display (an Anzeige);
    ends its Wine server and goes when closed."""

    def __init__(self, anzeige, verwaltet=True, dpi=96):
        quelle = os.environ.get("QUIZ_WINE_VORLAGE")
        if quelle and not os.path.isfile(os.path.join(quelle, "system.reg")):
            raise Fehler(f"QUIZ_WINE_VORLAGE={quelle} is no Wine prefix (make one: wine.py vorlage DIR)")
        # Beside the template: hard links do not cross file systems (/tmp may be one of its own).
        self.ordner = tempfile.mkdtemp(prefix="wine-", dir=os.path.dirname(os.path.abspath(quelle)) if quelle else None)
        self.pfad = os.path.join(self.ordner, "prefix")
        self.anzeige = anzeige
        try:
            self._einrichten(quelle, verwaltet, dpi)
        except BaseException:
            self.schliessen()
            raise

    def _einrichten(self, quelle, verwaltet, dpi):
        if quelle:
            subprocess.run(["cp", "-al", quelle, self.pfad], check=True)
            for name in os.listdir(self.pfad):
                datei = os.path.join(self.pfad, name)
                if os.path.isfile(datei) and not os.path.islink(datei):
                    shutil.copy2(datei, datei + ".neu")
                    os.replace(datei + ".neu", datei)
        else:
            vorlage(self.pfad)
        # Set with the display at hand: the first Wine program starts Wine's desktop, which
        # keeps the display it found (none makes every later window fail), and it stays for
        # the program that follows.
        if not verwaltet:
            reg_add(self.umgebung(), r"HKCU\Software\Wine\X11 Driver", "Managed", "N")
        if dpi != 96:
            dpi_setzen(self.umgebung(), dpi)

    def umgebung(self):
        return umgebung(self.pfad, self.anzeige.umgebung())

    def schliessen(self):
        subprocess.run([WINESERVER, "-k"], env=self.umgebung(), stderr=subprocess.DEVNULL)
        subprocess.run([WINESERVER, "-w"], env=self.umgebung(), stderr=subprocess.DEVNULL)
        shutil.rmtree(self.ordner, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.schliessen()


def main(argv):
    if argv[:1] == ["vorlage"]:
        optionen = tests.argumentparser(description="Makes a booted Wine prefix, set up like a pupil's PC.",
                                        usage="%(prog)s vorlage DIR")
        optionen.add_argument("ordner", metavar="DIR")
        a = optionen.parse_args(argv[1:])
        brauche("Xvfb", WINE)
        vorlage(os.path.abspath(a.ordner))
        return 0
    optionen = tests.argumentparser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter,
                                    usage="%(prog)s [--unverwaltet] [--dpi N] -- PROGRAM.exe ARGS ...")
    optionen.add_argument("--unverwaltet", action="store_true", help="Wine manages the windows itself")
    optionen.add_argument("--dpi", type=int, default=96, help="Windows' dots per inch (96: 100 %%)")
    optionen.add_argument("aufruf", nargs=argparse.REMAINDER, help=argparse.SUPPRESS)
    a = optionen.parse_args(argv)
    aufruf = a.aufruf[1:] if a.aufruf[:1] == ["--"] else a.aufruf
    if not aufruf or "--" not in argv:
        optionen.error("the program comes after --")
    brauche("Xvfb", WINE)
    with Anzeige() as anzeige, Prefix(anzeige, verwaltet=not a.unverwaltet, dpi=a.dpi) as prefix:
        return subprocess.call([WINE] + aufruf, env=prefix.umgebung())


if __name__ == "__main__":
    befehl(main, "wine")
