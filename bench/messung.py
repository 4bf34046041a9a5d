"""Measures the shipped quiz from outside, as a pupil sees it, beside two yardsticks built in
bench/: a bare Qt window of the same size, and the start window written by hand with stock Qt
widgets. Run through bench/run.sh, which gives it a D-Bus session; it starts its own X server.

How the times are taken: one X client of ours selects SubstructureNotify on the root window;
the clock starts right before the program is started (fork and exec), "mapped" is the MapNotify
of its top-level window, "painted" is the first moment the window's pixels are those of its
settled picture. The settled picture is taken once per program, from a start that is not timed:
the window's pixels after the X DAMAGE extension has reported no change for a second. In a
timed start every damage report is followed by reading the window's pixels back; the time of
the report after which they match is the first complete paint.

Peak memory: the program is taken through a whole run by XTEST clicks (start window, twelve
questions, evaluation; tests/ganzer_lauf.py); VmHWM is read from /proc right before the click
on "Ende" ends it.
"""
import os
import select
import subprocess
import tempfile
import time

from Xlib import X, display as xdisplay, error as xerror
from Xlib.ext import damage

# The tests' private X display.
from tests import anzeige, ganzer_lauf, schueler

from bench.programme import abbruch, meldungen, unterschied, vmhwm


class Messplatz:
    """An Xvfb of our own (display number chosen by the server) and one client connection that
    watches the root window's children."""

    def __init__(self):
        try:
            self.server = anzeige.Anzeige()
        except anzeige.Fehler as fehler:
            abbruch(str(fehler))
        self.name = self.server.name
        # The programs' own runtime folder, as a desktop session gives them one.
        self.laufzeit = tempfile.TemporaryDirectory(prefix="quiz-laufzeit-")
        self.d = xdisplay.Display(self.name)
        if not self.d.has_extension("DAMAGE") or not self.d.has_extension("XTEST"):
            abbruch("the X server lacks the DAMAGE or XTEST extension")
        self.d.damage_query_version()
        self.wurzel = self.d.screen().root
        self.wurzel.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.zeiger_weg()

    def zeiger_weg(self):
        # The pointer rests in the screen's corner, away from every window: a button under it
        # would be drawn hovered.
        self.d.xtest_fake_input(X.MotionNotify, x=0, y=0)
        self.d.sync()

    def schliessen(self):
        self.d.close()
        self.server.schliessen()

    def umgebung(self, bus):
        env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
        env["DISPLAY"] = self.name
        env["XDG_RUNTIME_DIR"] = self.laufzeit.name
        if not bus:
            # No session bus: an address that cannot be reached, so that no bus is started on
            # demand (libdbus would autolaunch one through X11 when the variable is missing).
            env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent/kein-bus"
        return env

    # --- events -----------------------------------------------------------------------------

    def ereignisse(self, prozess, frist):
        """Yields (time received, event) until the caller stops; fails if the program ends or
        nothing comes within `frist` seconds."""
        pidfd = os.pidfd_open(prozess.pid)
        try:
            ende = time.monotonic() + frist
            while True:
                while self.d.pending_events():
                    ereignis = self.d.next_event()
                    yield time.perf_counter(), ereignis
                rest = ende - time.monotonic()
                if rest <= 0:
                    raise TimeoutError
                bereit, _, _ = select.select([self.d.fileno(), pidfd], [], [], rest)
                if pidfd in bereit:
                    while self.d.pending_events():  # what it sent before it ended
                        yield time.perf_counter(), self.d.next_event()
                    raise ProcessLookupError
        finally:
            os.close(pidfd)

    def pixel(self, fenster, groesse):
        return fenster.get_image(0, 0, groesse[0], groesse[1], X.ZPixmap, 0xffffffff).data

    # --- one start ----------------------------------------------------------------------------

    def starte(self, befehl, env, name):
        ausgabe = meldungen.datei()
        anfang = time.perf_counter()
        prozess = subprocess.Popen(befehl, env=env, stdout=ausgabe, stderr=subprocess.STDOUT)
        return anfang, prozess, ausgabe

    def ende(self, prozess, ausgabe, name, fenster=None, erwartet=None):
        """Ends the program (SIGTERM unless it ends by itself with exit code `erwartet`) and waits
        until the X server has taken its window away."""
        if erwartet is None:
            prozess.terminate()
        anzeige.warte_sonst_toete(prozess, 60)
        rc = prozess.returncode
        text = meldungen.lies(ausgabe, name)
        if erwartet is not None and rc != erwartet:
            abbruch(f"{name} ended with exit code {rc}:\n{text}")
        if fenster is not None:
            self.warte_weg(fenster)
        return rc

    def warte_weg(self, fenster):
        ende = time.monotonic() + 30
        while True:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.DestroyNotify and e.window.id == fenster.id:
                    return
            rest = ende - time.monotonic()
            if rest <= 0:
                abbruch("the window of an ended program was not destroyed within 30 s")
            select.select([self.d.fileno()], [], [], rest)

    def gemappt(self, strom, prozess, name):
        """The program's next top-level window mapped: (time, window). Windows of other
        programs (one that has ended and whose events are still queued) are passed over."""
        try:
            for t, e in strom:
                if e.type == X.MapNotify and e.event.id == self.wurzel.id and not e.override \
                        and self.pid(e.window) == prozess.pid:
                    return t, e.window
        except TimeoutError:
            prozess.kill()
            abbruch(f"{name}: no window mapped within the time limit")
        except ProcessLookupError:
            abbruch(f"{name} ended (exit code {prozess.wait()}) before a window was mapped")

    def gemalt(self, strom, prozess, name, fenster, soll):
        """Waits until the window shows one of the pictures in `soll`; returns the time of the
        damage report after which they were read back (or of the check right after the map).
        Fails when the window stays unchanged for 5 s without showing one of them."""
        groesse = self.groesse(fenster)
        schaden = fenster.damage_create(damage.DamageReportNonEmpty)
        t = time.perf_counter()
        bild = self.pixel(fenster, groesse)
        while bild not in soll:
            try:
                for t, e in self.ereignisse(prozess, 5.0):
                    if e.type == self.d.extension_event.DamageNotify and e.damage == schaden:
                        break
            except TimeoutError:
                prozess.kill()
                abbruch(f"{name}: the window stayed for 5 s on a picture unlike its settled one"
                        f" ({unterschied(bild, soll, groesse)})")
            except ProcessLookupError:
                abbruch(f"{name} ended (exit code {prozess.wait()}) before its first complete paint")
            self.d.damage_subtract(schaden)
            bild = self.pixel(fenster, groesse)
        self.d.damage_destroy(schaden)
        self.d.sync()  # before the window can go with its program
        return t

    def groesse(self, fenster):
        g = fenster.get_geometry()
        return g.width, g.height

    def pid(self, fenster):
        """The process that owns the window, as its toolkit says; None for a window gone."""
        try:
            wert = fenster.get_full_property(self.d.intern_atom("_NET_WM_PID"), X.AnyPropertyType)
        except xerror.XError:
            return None
        return int(wert.value[0]) if wert else None

    def ruhiges_bild(self, befehl, env, name):
        """The settled picture of a program's first window: its pixels once damage has stopped
        for a second (not timed)."""
        anfang, prozess, ausgabe = self.starte(befehl, env, name)
        strom = self.ereignisse(prozess, 60)
        _, fenster = self.gemappt(strom, prozess, name)
        schaden = fenster.damage_create(damage.DamageReportNonEmpty)
        strom = self.ereignisse(prozess, 1.0)
        while True:
            try:
                for _, e in strom:
                    if e.type == self.d.extension_event.DamageNotify and e.damage == schaden:
                        self.d.damage_subtract(schaden)
                        self.d.flush()
                        strom = self.ereignisse(prozess, 1.0)
                        break
            except TimeoutError:
                break
            except ProcessLookupError:
                abbruch(f"{name} ended (exit code {prozess.wait()}) while being painted")
        bild = self.pixel(fenster, self.groesse(fenster))
        self.d.damage_destroy(schaden)
        self.d.sync()  # before the window can go with its program
        self.ende(prozess, ausgabe, name, fenster)
        return bild

    def start(self, befehl, env, name, soll):
        """One timed start: seconds to mapped and to the first complete paint."""
        anfang, prozess, ausgabe = self.starte(befehl, env, name)
        strom = self.ereignisse(prozess, 60)
        t_map, fenster = self.gemappt(strom, prozess, name)
        t_bild = self.gemalt(strom, prozess, name, fenster, soll)
        self.ende(prozess, ausgabe, name, fenster)
        return t_map - anfang, t_bild - anfang

    def spitze_nach_bild(self, befehl, env, name, soll):
        """Peak resident set (KiB) of a one-window program after its first complete paint."""
        anfang, prozess, ausgabe = self.starte(befehl, env, name)
        strom = self.ereignisse(prozess, 60)
        _, fenster = self.gemappt(strom, prozess, name)
        self.gemalt(strom, prozess, name, fenster, soll)
        kib = vmhwm(prozess.pid)
        self.ende(prozess, ausgabe, name, fenster)
        return kib

    # --- a whole run of the quiz ----------------------------------------------------------------

    def spitze_nach_lauf(self, befehl, env, name):
        """Peak resident set (KiB) of the quiz after a whole run through all fourteen windows
        (tests/ganzer_lauf.py clicks it through), read right before the click on "Ende"."""
        lauf = ganzer_lauf.Lauf(self.server, befehl, langsam=1, env=env)
        spitze = []

        def vor_ende(fenster):
            # The evaluation has been drawn by the time a press may follow it.
            if fenster.titel == schueler.AUSWERTUNG:
                lauf.warte_doppelklick()
                spitze.append(vmhwm(lauf.programm.pid))

        try:
            rc = ganzer_lauf.ganzer_lauf(lauf, vor_ende, auslassen=False)
        except anzeige.Fehler as fehler:
            lauf.beenden()
            abbruch(f"{name}: {fehler} (seen: {lauf.titel_gesehen})")
        lauf.beenden()
        if rc != 0:
            abbruch(f"{name} ended with exit code {rc} after a whole run")
        self.zeiger_weg()
        return spitze[0]
