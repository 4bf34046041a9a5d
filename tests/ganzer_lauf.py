"""Takes the real program once from start to "Ende" on a private X display, clicking like a
pupil: the walk of schueler.py (the first question left once without an answer, seven right and
five wrong answers). It follows the windows through the X server's map and unmap events and ends
as soon as the program does.

    python3 -m tests.ganzer_lauf PROGRAM [--memcheck SUPPRESSIONS] [--foto PNG]

The program runs in a D-Bus session of its own, as on a desktop. With --memcheck it runs under
valgrind, and any error that valgrind finds fails the run. With --foto the display as it shows
the start window is saved as a PNG picture.
"""
import os
import select
import signal
import subprocess
import tempfile
import time

import tests
from tests import png, schueler
from tests.anzeige import Anzeige, Fehler, befehl, brauche, ruhiges_bild
from tests.fensterplan import px


class Lauf(schueler.Hand):
    """The pupil's hand on an X display without a window manager, where each of the program's
    windows is one X window: its client area."""

    def __init__(self, anzeige, befehl, langsam, env=None):
        super().__init__()
        from Xlib import X, display
        self.X = X
        self.dpy = display.Display(anzeige.name)
        self.root = self.dpy.screen().root
        # Every window the program maps or unmaps shows up here: there is no window manager.
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.dpy.sync()
        self.langsam = langsam
        self.sichtbar = []
        # A process group of its own: the D-Bus session's bus, valgrind and whatever the bus
        # starts go with it in beenden().
        self.programm = subprocess.Popen(befehl, env=env or anzeige.umgebung(), stdin=subprocess.DEVNULL,
                                         process_group=0)
        self.ende_fd = os.pidfd_open(self.programm.pid)

    def ereignisse(self, bis, was, frist):
        """Handles X events until bis() holds; fails when the program ends first or time runs out."""
        ende = time.monotonic() + frist * self.langsam
        while not bis():
            while self.dpy.pending_events():
                self.ereignis(self.dpy.next_event())
                if bis():
                    return
            rest = ende - time.monotonic()
            if rest <= 0:
                raise Fehler(f"{was}: nothing within {frist * self.langsam} s "
                             f"(visible: {[self.titel(f) for f in self.sichtbar]})")
            bereit, _, _ = select.select([self.dpy.fileno(), self.ende_fd], [], [], rest)
            if self.ende_fd in bereit and not bis():
                raise Fehler(f"{was}: the program ended with exit code {self.programm.wait()}")

    def ereignis(self, e):
        X = self.X
        if e.type == X.MapNotify and not e.override:
            self.sichtbar.append(e.window)
        elif e.type in (X.UnmapNotify, X.DestroyNotify):
            self.sichtbar = [f for f in self.sichtbar if f.id != e.window.id]

    def titel(self, fenster):
        name = fenster.get_full_text_property(self.dpy.intern_atom("_NET_WM_NAME"),
                                               self.dpy.intern_atom("UTF8_STRING"))
        return name if name is not None else fenster.get_wm_name()

    def einziges_fenster(self):
        self.ereignisse(lambda: len(self.sichtbar) == 1, "waiting for the next window", 30)
        # Give another window that comes up with it the chance to show: there must be one only.
        self.dpy.sync()
        while self.dpy.pending_events():
            self.ereignis(self.dpy.next_event())
        if len(self.sichtbar) != 1:
            raise Fehler(f"{len(self.sichtbar)} windows visible at once: "
                         f"{[self.titel(f) for f in self.sichtbar]}")
        return self.sichtbar[0]

    def naechstes_fenster(self, vorher):
        if vorher is not None:
            self.weg(vorher.griff, f'"{vorher.titel}" did not go after its button was pressed')
        fenster = self.einziges_fenster()
        self.gezeigt_um = time.monotonic()
        return schueler.Fenster(self.titel(fenster), fenster)

    def tippe(self, fenster, punkt):
        self.klick(fenster.griff, *punkt)

    def klick(self, fenster, x, y):
        from Xlib.ext import xtest
        ziel = self.root.translate_coords(fenster, px(round(x)), px(round(y)))
        xtest.fake_input(self.dpy, self.X.MotionNotify, x=ziel.x, y=ziel.y)
        xtest.fake_input(self.dpy, self.X.ButtonPress, 1)
        xtest.fake_input(self.dpy, self.X.ButtonRelease, 1)
        self.dpy.sync()

    def foto(self, pfad):
        """Saves the whole display, once its picture has settled, as a PNG picture (Xvfb at
        depth 24: blue, green, red and one unused byte a pixel)."""
        g = self.root.get_geometry()
        roh = ruhiges_bild(lambda: self.root.get_image(0, 0, g.width, g.height, self.X.ZPixmap, 0xffffffff).data,
                           10, "the display")
        png.schreiben(pfad, g.width, g.height, png.aus_bgrx(roh))

    def weg(self, fenster, was):
        self.ereignisse(lambda: all(f.id != fenster.id for f in self.sichtbar), was, 30)

    def beenden(self):
        """Ends what is left of the run, the program's D-Bus session and bus included: every
        process of its group, and waits until none is left."""
        for zeichen in (signal.SIGTERM, signal.SIGKILL):
            if not prozesse_der_gruppe(self.programm.pid):
                break
            try:
                os.killpg(self.programm.pid, zeichen)
            except ProcessLookupError:
                break
            ende = time.monotonic() + 10
            while prozesse_der_gruppe(self.programm.pid) and time.monotonic() < ende:
                self.programm.poll()
                time.sleep(0.05)
        self.programm.wait()
        os.close(self.ende_fd)


def prozesse_der_gruppe(gruppe):
    """The processes of a process group that still run (zombies do not count)."""
    prozesse = []
    for eintrag in os.listdir("/proc"):
        if not eintrag.isdigit():
            continue
        try:
            with open(f"/proc/{eintrag}/stat") as stat:
                felder = stat.read().rpartition(")")[2].split()
        except (FileNotFoundError, ProcessLookupError):
            continue
        if int(felder[2]) == gruppe and felder[0] not in ("Z", "X"):
            prozesse.append(int(eintrag))
    return prozesse


def ganzer_lauf(lauf, bei_fenster=None, auslassen=True):
    """Clicks through the quiz (schueler.py), calling bei_fenster(fenster) as each window comes,
    and returns the program's exit code, which it must give soon after "Ende"."""
    schueler.ganzer_lauf(lauf, auslassen, bei_fenster)
    try:
        return lauf.programm.wait(30 * lauf.langsam)
    except subprocess.TimeoutExpired:
        raise Fehler('the program did not end after "Ende"')


def memcheck_bericht(log):
    """The memcheck report, read and removed."""
    try:
        with open(log) as f:
            return f.read()
    except FileNotFoundError:
        return f"(no memcheck report: {log} was not written)"
    finally:
        if os.path.exists(log):
            os.unlink(log)


def main(argv):
    optionen = tests.argumentparser(description='Takes the real program once from start to "Ende".')
    optionen.add_argument("programm", metavar="PROGRAM")
    optionen.add_argument("--memcheck", metavar="SUPPRESSIONS", help="run it under memcheck")
    optionen.add_argument("--foto", metavar="PNG", help="save the display with the start window")
    argumente = optionen.parse_args(argv)
    programm = os.path.abspath(argumente.programm)
    memcheck = argumente.memcheck is not None
    brauche("Xvfb", "dbus-run-session", *(["valgrind"] if memcheck else []), module=["Xlib"])

    befehl = ["dbus-run-session", "--"]
    if memcheck:
        log = tempfile.NamedTemporaryFile(prefix="memcheck-", suffix=".log", delete=False).name
        befehl += ["valgrind", "--tool=memcheck", "--error-exitcode=97", "--leak-check=full",
                   "--errors-for-leak-kinds=definite", f"--suppressions={argumente.memcheck}", f"--log-file={log}"]
    befehl.append(programm)

    rc = None
    try:
        with Anzeige() as anzeige:
            lauf = Lauf(anzeige, befehl, langsam=8 if memcheck else 1)
            try:
                rc = ganzer_lauf(lauf, lambda fenster: lauf.foto(argumente.foto)
                                 if argumente.foto and fenster.titel == schueler.START else None)
            finally:
                print("seen:", ", ".join(lauf.titel_gesehen))
                lauf.beenden()
    finally:
        if memcheck:
            # In full whenever the run did not end cleanly: that is when it tells why.
            bericht = memcheck_bericht(log)
            if rc == 0:
                print("\n".join(z for z in bericht.splitlines() if "ERROR SUMMARY" in z or "definitely lost" in z))
            else:
                print(bericht)
    if rc == 97 and memcheck:
        raise Fehler("memcheck found errors")
    if rc != 0:
        raise Fehler(f"exit code {rc}")
    print("whole run done, exit code 0")
    return 0


if __name__ == "__main__":
    befehl(main)
