"""A private virtual X display for the tests that need a real X server.

Xvfb picks a free display number itself (-displayfd) and tells it once it accepts connections,
so no number is guessed and nothing waits on a clock. The server is stopped, and waited for,
when the display is closed.

As a command, it runs another command on its own display and returns that command's exit code:
    python3 -m tests.anzeige [--dbus] -- COMMAND ...
With --dbus the command runs in a D-Bus session of its own, as on a desktop.
"""
import argparse
import os
import select
import subprocess
import sys
import tempfile
import time

import tests
# The tests' one kind of failure, and the wait for a settled picture, are the web build's too.
from app.web.bau.werkzeug import Fehler, ruhiges_bild

__all__ = ["Anzeige", "Fehler", "ruhiges_bild", "warte_sonst_toete", "befehl", "brauche"]


class Anzeige:
    def __init__(self, breite=1024, hoehe=768, frist=30):
        lesen, schreiben = os.pipe()
        # What Xvfb says goes to a file, read when it fails: it names each display number it finds
        # taken (by another test's server) on its way to a free one.
        self.meldungen = tempfile.TemporaryFile()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(schreiben), "-nolisten", "tcp", "-noreset",
             "-screen", "0", f"{breite}x{hoehe}x24"],
            pass_fds=(schreiben,), stdin=subprocess.DEVNULL, stderr=self.meldungen)
        os.close(schreiben)
        nummer = b""
        ende = time.monotonic() + frist
        try:
            while not nummer.endswith(b"\n"):
                rest = ende - time.monotonic()
                if rest <= 0:
                    raise Fehler(f"Xvfb named no display within {frist} s")
                bereit, _, _ = select.select([lesen], [], [], rest)
                if bereit:
                    stueck = os.read(lesen, 16)
                    if not stueck:
                        self.meldungen.seek(0)
                        raise Fehler(f"Xvfb ended before it named a display (exit {self.xvfb.wait()}): "
                                     + self.meldungen.read()[-500:].decode(errors="replace"))
                    nummer += stueck
        except BaseException:
            self.schliessen()
            raise
        finally:
            os.close(lesen)
        self.name = ":" + nummer.decode().strip()

    def umgebung(self, **mehr):
        """The environment of a program that runs on this display."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XAUTHORITY")}
        env["DISPLAY"] = self.name
        env.update(mehr)
        return env

    def schliessen(self):
        if self.xvfb.poll() is None:
            self.xvfb.terminate()
            warte_sonst_toete(self.xvfb, 10)
        self.meldungen.close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.schliessen()


def warte_sonst_toete(prozess, frist):
    """Waits for a process that was asked to end; kills it if it has not after frist seconds."""
    try:
        prozess.wait(frist)
    except subprocess.TimeoutExpired:
        prozess.kill()
        prozess.wait()


def befehl(main, name="FAIL"):
    """Runs main(arguments) as a command: what it returns is the exit code, and a Fehler ends
    the command with its message, after name."""
    try:
        sys.exit(main(sys.argv[1:]))
    except Fehler as fehler:
        sys.exit(f"{name}: {fehler}")


def brauche(*werkzeuge, module=()):
    """Fails, naming what is missing, unless these programs (names on the PATH or absolute paths)
    and Python modules are installed: a test that cannot run must not count as passed."""
    import importlib.util
    import shutil
    fehlend = [w for w in werkzeuge if shutil.which(w) is None] \
        + [f"python3-{m.lower()}" for m in module if importlib.util.find_spec(m) is None]
    if fehlend:
        raise Fehler(f'{", ".join(fehlend)} not installed (tools/install-deps.sh installs what the tests need)')


def main(argv):
    optionen = tests.argumentparser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter,
                                    usage="%(prog)s [--dbus] -- COMMAND ...")
    optionen.add_argument("--dbus", action="store_true", help="in a D-Bus session of its own")
    optionen.add_argument("aufruf", nargs=argparse.REMAINDER, help=argparse.SUPPRESS)
    a = optionen.parse_args(argv)
    aufruf = a.aufruf[1:] if a.aufruf[:1] == ["--"] else a.aufruf
    if not aufruf or argv.count("--") == 0:
        optionen.error("the command comes after --")
    brauche("Xvfb", *(["dbus-run-session"] if a.dbus else []))
    if a.dbus:
        aufruf = ["dbus-run-session", "--"] + aufruf
    with Anzeige() as anzeige:
        return subprocess.call(aufruf, env=anzeige.umgebung())


if __name__ == "__main__":
    befehl(main, "anzeige")
