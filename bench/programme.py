"""What the benchmarks run: the quiz as it is shipped and the two yardsticks, and what becomes
of their output and their memory."""
import collections
import os
import subprocess
import sys
import tempfile

FEHLER = "messung: "


def abbruch(grund):
    sys.exit(FEHLER + grund)


def bereitstellen(bau):
    """The three programs to measure: the quiz as it is shipped (installed from the build into a
    folder of its own, kept as long as the returned folder object lives) and the two yardsticks."""
    ziel = tempfile.TemporaryDirectory(prefix="quiz-installiert-")
    installation = subprocess.run(["cmake", "--install", bau, "--prefix", ziel.name],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if installation.returncode != 0:
        abbruch(f"cmake --install failed:\n{installation.stdout}")
    befehle = {
        "quiz": os.path.join(ziel.name, "bin", "webdesign-quiz"),
        "hand": os.path.join(bau, "bench", "handfenster"),
        "leer": os.path.join(bau, "bench", "leeres_fenster"),
    }
    for befehl in befehle.values():
        if not os.access(befehl, os.X_OK):
            abbruch(f"{befehl} is missing: build first")
    return ziel, befehle


class Meldungen:
    """What the measured programs write to stdout and stderr, gathered and shown at the end,
    each distinct line once with how often it came."""

    def __init__(self):
        self.zeilen = collections.Counter()

    def datei(self):
        return tempfile.TemporaryFile()

    def lies(self, datei, name):
        datei.seek(0)
        text = datei.read().decode(errors="replace")
        datei.close()
        for zeile in text.splitlines():
            if zeile.strip():
                self.zeilen[f"{name}: {zeile}"] += 1
        return text

    def zeige(self):
        if self.zeilen:
            print("output of the measured programs (line, times seen):", file=sys.stderr)
            for zeile, n in self.zeilen.items():
                print(f"  {zeile}  [{n}x]", file=sys.stderr)


meldungen = Meldungen()


def vmhwm(pid):
    with open(f"/proc/{pid}/status") as status:
        for zeile in status:
            if zeile.startswith("VmHWM:"):
                return int(zeile.split()[1])
    abbruch(f"no VmHWM for process {pid}")


def unterschied(bild, soll, groesse):
    """Where a picture differs from the nearest settled one; both are kept for a look."""
    breite = groesse[0]
    naechstes = min(soll, key=lambda b: sum(x != y for x, y in zip(bild[::4], b[::4])))
    pixel = [i // 4 for i in range(0, len(bild), 4) if bild[i:i + 4] != naechstes[i:i + 4]]
    ablage = tempfile.mkdtemp(prefix="messung-bild-")
    for datei, daten in (("gesehen.bgra", bild), ("erwartet.bgra", naechstes)):
        with open(os.path.join(ablage, datei), "wb") as f:
            f.write(daten)
    xs, ys = [p % breite for p in pixel], [p // breite for p in pixel]
    return (f"{len(pixel)} pixels differ, within x {min(xs)}-{max(xs)}, y {min(ys)}-{max(ys)};"
            f" {groesse[0]}x{groesse[1]} BGRA pictures in {ablage}")
