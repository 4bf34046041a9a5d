"""Counts the instructions of a start, to its first complete paint, under callgrind: the
installed quiz and the two yardsticks. Each program is started under valgrind on our X display;
once its window shows its settled picture (see messung.py) it gets SIGTERM, on which callgrind
writes its counts. Run through bench/profil.sh.
  profil.py BUILD_DIR OUT_DIR
"""
import os
import re
import sys

from bench import messung
from bench.programme import abbruch, bereitstellen, meldungen

bau, aus = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
os.makedirs(aus, exist_ok=True)
ziel, programme = bereitstellen(bau)
bus = os.environ.get("PROFIL_BUS", "1") == "1"
platz = messung.Messplatz()
try:
    env = platz.umgebung(bus=bus)
    for name, programm in programme.items():
        soll = {platz.ruhiges_bild([programm], env, name)}
        datei = os.path.join(aus, f"callgrind.{name}")
        befehl = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={datei}", "--dump-instr=no",
                  programm]
        anfang, prozess, ausgabe = platz.starte(befehl, env, name)
        strom = platz.ereignisse(prozess, 600)
        _, fenster = platz.gemappt(strom, prozess, name)
        platz.gemalt(strom, prozess, name, fenster, soll)
        platz.ende(prozess, ausgabe, name, fenster)
        with open(datei) as f:
            summe = re.search(r"^(?:summary|totals): (\d+)", f.read(), re.M)
        if not summe:
            abbruch(f"callgrind wrote no totals for {name}")
        print(f"{name}: {int(summe.group(1)):,} Ir to the first complete paint ({datei})")
finally:
    platz.schliessen()
    meldungen.zeige()
