"""Runs the measurements of messung.py and prints the table. Run through bench/run.sh.
  python3 -m bench.tabelle [--einmal] BUILD_DIR
"""
import os
import statistics
import sys

from bench import messung
from bench.programme import abbruch, bereitstellen, meldungen

einmal = "--einmal" in sys.argv
bau = os.path.abspath(sys.argv[-1])

ziel, programme = bereitstellen(bau)
programme = {name: [befehl] for name, befehl in programme.items()}

runden, aufwaermen, laeufe = (2, 1, 1) if einmal else (60, 3, 5)
platz = messung.Messplatz()
try:
    mit_bus = platz.umgebung(bus=True)
    if "DBUS_SESSION_BUS_ADDRESS" not in mit_bus:
        abbruch("no D-Bus session: run through bench/run.sh")
    # Each program's settled picture, from starts that are not timed; more than one start, in
    # case a program settles on one of several pictures.
    soll = {name: {platz.ruhiges_bild(befehl, mit_bus, name) for _ in range(1 if einmal else 3)}
            for name, befehl in programme.items()}

    def starts(env):
        """Alternating rounds of the three programs, each round in a turned order."""
        namen = list(programme)
        zeiten = {name: [] for name in namen}
        for runde in range(aufwaermen + runden):
            reihe = namen[runde % 3:] + namen[:runde % 3]
            if runde % 2:
                reihe.reverse()
            for name in reihe:
                t = platz.start(programme[name], env, name, soll[name])
                if runde >= aufwaermen:
                    zeiten[name].append(t)
        return zeiten

    gemessen = {"mit": starts(mit_bus), "ohne": starts(platz.umgebung(bus=False))}

    spitze = {"quiz": [], "hand": [], "leer": []}
    for _ in range(laeufe):
        spitze["quiz"].append(platz.spitze_nach_lauf(programme["quiz"], mit_bus, "quiz"))
        for name in ("leer", "hand"):
            spitze[name].append(platz.spitze_nach_bild(programme[name], mit_bus, name, soll[name]))
finally:
    platz.schliessen()
    meldungen.zeige()

med = statistics.median


def verhaeltnis(a, b):
    q = [x / y for x, y in zip(a, b)]
    return f"{med(q):.3f} x [{min(q):.3f}-{max(q):.3f}]"


def startzeile(titel, bus, welche, ziel_hand, ziel_leer):
    z = {name: [t[welche] * 1000 for t in gemessen[bus][name]] for name in programme}
    return (titel, f"{med(z['quiz']):.1f}", f"{med(z['hand']):.1f}", f"{med(z['leer']):.1f}",
            verhaeltnis(z["quiz"], z["hand"]), verhaeltnis(z["quiz"], z["leer"]),
            " / ".join(x for x in (ziel_hand, ziel_leer) if x))


zeilen = [
    startzeile("start to mapped (ms)", "mit", 0, "<= 1.05", "<= 1.10"),
    startzeile("start to first complete paint (ms)", "mit", 1, "", ""),
    startzeile("  no D-Bus: start to mapped (ms)", "ohne", 0, "", ""),
    startzeile("  no D-Bus: to first complete paint (ms)", "ohne", 1, "", ""),
    ("peak memory, whole run (MiB)", f"{med(spitze['quiz']) / 1024:.1f}", f"{med(spitze['hand']) / 1024:.1f}",
     f"{med(spitze['leer']) / 1024:.1f}",
     f"{med(spitze['quiz']) / med(spitze['hand']):.3f} x", f"{med(spitze['quiz']) / med(spitze['leer']):.3f} x",
     "- / <= 1.20"),
]
kopf = ("measure", "quiz", "by hand", "bare", "quiz / by hand [min-max]", "quiz / bare [min-max]", "target")
breiten = [max(len(str(z[i])) for z in zeilen + [kopf]) for i in range(len(kopf))]
for z in [kopf] + zeilen:
    print("  ".join(str(w).ljust(b) for w, b in zip(z, breiten)).rstrip())
print(f"(times: medians of {runden} rounds after {aufwaermen} to warm up, each round the three programs "
      f"in turn; ratios: median of the per-round ratios, min and max; with a D-Bus session as on a "
      f"desktop, then without one. Memory: VmHWM, median of {laeufe}; the quiz after a whole run "
      f"through all fourteen windows, the others after their first complete paint)")
