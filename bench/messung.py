"""Measures the shipped quiz from outside, as a pupil sees it, beside two yardsticks built in
bench/: a bare Qt window of the same size, and the start screen written by hand with stock Qt
widgets. Run through bench/run.sh, which gives it a D-Bus session; it starts its own X server.

How the times are taken: one X client of ours selects SubstructureNotify on the root window;
the clock starts right before the program is started (fork and exec), "mapped" is the MapNotify
of its top-level window, "painted" is the first moment the window's pixels are those of its
settled picture. The settled picture is taken once per program, from a start that is not timed:
the window's pixels after the X DAMAGE extension has reported no change for a second. In a
timed start every damage report is followed by reading the window's pixels back; the time of
the report after which they match is the first complete paint.

Peak memory: the program is taken through a whole run by XTEST clicks (start screen, twelve
questions, evaluation); VmHWM is read from /proc right before the click on "Ende" ends it.
"""
import collections
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay, error as xerror
from Xlib.ext import damage, xtest

FEHLER = 'messung: '


def abbruch(grund):
    sys.exit(FEHLER + grund)


class Meldungen:
    """What the measured programs write to stdout and stderr, gathered and shown at the end,
    each distinct line once with how often it came."""

    def __init__(self):
        self.zeilen = collections.Counter()

    def datei(self):
        return tempfile.TemporaryFile()

    def lies(self, datei, name):
        datei.seek(0)
        text = datei.read().decode(errors='replace')
        datei.close()
        for zeile in text.splitlines():
            if zeile.strip():
                self.zeilen[f'{name}: {zeile}'] += 1
        return text

    def zeige(self):
        if self.zeilen:
            print('output of the measured programs (line, times seen):', file=sys.stderr)
            for zeile, n in self.zeilen.items():
                print(f'  {zeile}  [{n}x]', file=sys.stderr)


meldungen = Meldungen()


class Anzeige:
    """An Xvfb of our own (display number chosen by the server) and one client connection that
    watches the root window's children."""

    def __init__(self):
        lesen, schreiben = os.pipe()
        try:
            self.server = subprocess.Popen(
                ['Xvfb', '-displayfd', str(schreiben), '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
                pass_fds=(schreiben,))
        except FileNotFoundError:
            abbruch('Xvfb is not installed')
        os.close(schreiben)
        nummer = b''
        ende = time.monotonic() + 30
        while not nummer.endswith(b'\n'):
            bereit, _, _ = select.select([lesen], [], [], max(0, ende - time.monotonic()))
            if not bereit:
                self.server.kill()
                abbruch('Xvfb did not report its display within 30 s')
            stueck = os.read(lesen, 16)
            if not stueck:
                abbruch(f'Xvfb ended before reporting its display (exit code {self.server.wait()})')
            nummer += stueck
        os.close(lesen)
        self.name = ':' + nummer.decode().strip()
        # The programs' own runtime folder, as a desktop session gives them one.
        self.laufzeit = tempfile.TemporaryDirectory(prefix='quiz-laufzeit-')
        self.d = xdisplay.Display(self.name)
        if not self.d.has_extension('DAMAGE') or not self.d.has_extension('XTEST'):
            abbruch('the X server lacks the DAMAGE or XTEST extension')
        self.d.damage_query_version()
        self.wurzel = self.d.screen().root
        self.wurzel.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.zeigerWeg()

    def zeigerWeg(self):
        # The pointer rests in the screen's corner, away from every window: a button under it
        # would be drawn hovered.
        self.d.xtest_fake_input(X.MotionNotify, x=0, y=0)
        self.d.sync()

    def schliessen(self):
        self.d.close()
        self.server.terminate()
        self.server.wait()

    def umgebung(self, bus):
        env = {k: v for k, v in os.environ.items() if k not in ('QT_QPA_PLATFORM', 'WAYLAND_DISPLAY')}
        env['DISPLAY'] = self.name
        env['XDG_RUNTIME_DIR'] = self.laufzeit.name
        if not bus:
            # No session bus: an address that cannot be reached, so that no bus is started on
            # demand (libdbus would autolaunch one through X11 when the variable is missing).
            env['DBUS_SESSION_BUS_ADDRESS'] = 'unix:path=/nonexistent/kein-bus'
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
        rc = prozess.wait(timeout=60)
        text = meldungen.lies(ausgabe, name)
        if erwartet is not None and rc != erwartet:
            abbruch(f'{name} ended with exit code {rc}:\n{text}')
        if fenster is not None:
            self.warteWeg(fenster)
        return rc

    def warteWeg(self, fenster):
        ende = time.monotonic() + 30
        while True:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.DestroyNotify and e.window.id == fenster.id:
                    return
            rest = ende - time.monotonic()
            if rest <= 0:
                abbruch('the window of an ended program was not destroyed within 30 s')
            select.select([self.d.fileno()], [], [], rest)

    def gemappt(self, strom, prozess, name):
        """The program's next top-level window mapped: (time, window)."""
        try:
            for t, e in strom:
                if e.type == X.MapNotify and e.event.id == self.wurzel.id and not e.override:
                    return t, e.window
        except TimeoutError:
            prozess.kill()
            abbruch(f'{name}: no window mapped within the time limit')
        except ProcessLookupError:
            abbruch(f'{name} ended (exit code {prozess.wait()}) before a window was mapped')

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
                abbruch(f'{name}: the window stayed for 5 s on a picture unlike its settled one'
                        f' ({unterschied(bild, soll, groesse)})')
            except ProcessLookupError:
                abbruch(f'{name} ended (exit code {prozess.wait()}) before its first complete paint')
            self.d.damage_subtract(schaden)
            bild = self.pixel(fenster, groesse)
        self.d.damage_destroy(schaden)
        self.d.sync()  # before the window can go with its program
        return t

    def groesse(self, fenster):
        g = fenster.get_geometry()
        return g.width, g.height

    def pruefePid(self, fenster, prozess, name):
        atom = self.d.intern_atom('_NET_WM_PID')
        wert = fenster.get_full_property(atom, X.AnyPropertyType)
        if wert is None or int(wert.value[0]) != prozess.pid:
            abbruch(f'{name}: the mapped window does not belong to the started process')

    def titel(self, fenster):
        atom = self.d.intern_atom('_NET_WM_NAME')
        wert = fenster.get_full_property(atom, self.d.intern_atom('UTF8_STRING'))
        return wert.value.decode() if wert else fenster.get_wm_name()

    def ruhigesBild(self, befehl, env, name):
        """The settled picture of a program's first window: its pixels once damage has stopped
        for a second (not timed)."""
        anfang, prozess, ausgabe = self.starte(befehl, env, name)
        strom = self.ereignisse(prozess, 60)
        _, fenster = self.gemappt(strom, prozess, name)
        self.pruefePid(fenster, prozess, name)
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
                abbruch(f'{name} ended (exit code {prozess.wait()}) while being painted')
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
        self.pruefePid(fenster, prozess, name)
        self.ende(prozess, ausgabe, name, fenster)
        return t_map - anfang, t_bild - anfang

    def spitzeNachBild(self, befehl, env, name, soll):
        """Peak resident set (KiB) of a one-window program after its first complete paint."""
        anfang, prozess, ausgabe = self.starte(befehl, env, name)
        strom = self.ereignisse(prozess, 60)
        _, fenster = self.gemappt(strom, prozess, name)
        self.gemalt(strom, prozess, name, fenster, soll)
        kib = vmhwm(prozess.pid)
        self.ende(prozess, ausgabe, name, fenster)
        return kib

    # --- a whole run of the quiz ----------------------------------------------------------------

    def klick(self, fenster, x, y):
        ursprung = fenster.translate_coords(self.wurzel, 0, 0)
        self.d.xtest_fake_input(X.MotionNotify, x=-ursprung.x + x, y=-ursprung.y + y)
        self.d.xtest_fake_input(X.ButtonPress, 1)
        self.d.xtest_fake_input(X.ButtonRelease, 1)
        self.d.sync()

    def ganzerLauf(self, befehl, env, name):
        """Clicks through the quiz like a pupil: "Weiter >" on the start screen, the first option
        and "Weiter >" on each question, "Ende" on the evaluation. Returns the peak resident set
        (KiB) read right before the last click, and the titles seen."""
        px = lambda twips: (twips + 7) // 15
        # The quiz ignores a click on "Weiter >" that comes sooner than a double-click interval
        # (400 ms here) after its window was shown: a pupil's second click of a double click.
        pause = 0.45
        anfang, prozess, ausgabe = self.starte(befehl, env, name)
        strom = self.ereignisse(prozess, 60)
        gesehen = []
        kib = None
        try:
            for schritt in range(14):
                t_map, fenster = self.gemappt(strom, prozess, name)
                titel = self.titel(fenster)
                gesehen.append(titel)
                schaden = fenster.damage_create(damage.DamageReportNonEmpty)
                for _, e in strom:  # its first paint
                    if e.type == self.d.extension_event.DamageNotify and e.damage == schaden:
                        break
                self.d.damage_destroy(schaden)
                self.d.sync()  # before the window can go with its program
                time.sleep(max(0.0, t_map + pause - time.perf_counter()))
                if titel.startswith('Frage'):
                    self.klick(fenster, px(600), px(2640))
                    self.klick(fenster, px(7297), px(5257))
                elif titel == 'Auswertung:':
                    kib = vmhwm(prozess.pid)
                    self.klick(fenster, px(7267), px(5227))
                    break
                else:
                    self.klick(fenster, px(7297), px(5257))
        except TimeoutError:
            prozess.kill()
            abbruch(f'{name}: the run got stuck after {gesehen}')
        self.ende(prozess, ausgabe, name, erwartet=0)
        self.zeigerWeg()
        fragen = [t for t in gesehen if t.startswith('Frage')]
        if len(gesehen) != 14 or len(set(fragen)) != 12 or gesehen[-1] != 'Auswertung:':
            abbruch(f'{name}: expected the start screen, twelve questions and the evaluation, saw {gesehen}')
        return kib, gesehen


def unterschied(bild, soll, groesse):
    """Where a picture differs from the nearest settled one; both are kept for a look."""
    breite = groesse[0]
    naechstes = min(soll, key=lambda b: sum(x != y for x, y in zip(bild[::4], b[::4])))
    pixel = [i // 4 for i in range(0, len(bild), 4) if bild[i:i + 4] != naechstes[i:i + 4]]
    ablage = tempfile.mkdtemp(prefix='messung-bild-')
    for datei, daten in (('gesehen.bgra', bild), ('erwartet.bgra', naechstes)):
        with open(os.path.join(ablage, datei), 'wb') as f:
            f.write(daten)
    xs, ys = [p % breite for p in pixel], [p // breite for p in pixel]
    return (f'{len(pixel)} pixels differ, within x {min(xs)}-{max(xs)}, y {min(ys)}-{max(ys)};'
            f' {groesse[0]}x{groesse[1]} BGRA pictures in {ablage}')


def vmhwm(pid):
    with open(f'/proc/{pid}/status') as status:
        for zeile in status:
            if zeile.startswith('VmHWM:'):
                return int(zeile.split()[1])
    abbruch(f'no VmHWM for process {pid}')
