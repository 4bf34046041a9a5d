"""Builds the Debian package with cpack and checks what it says it needs.

    python3 -m tests.paket_deb CPACK BUILD_DIR PROGRAM WORK_DIR

The package must name, for every library the program links to directly, the package of this
system that holds it (as dpkg-shlibdeps finds it: Debian 13 calls some of them by other names
than Debian 12), and the two font packages the windows are laid out with; and every package it
names must be one this system has, so that apt can install it here."""
import os
import re
import shutil
import subprocess
import sys

import tests

SCHRIFTEN = ("fonts-liberation2", "fonts-dejavu-core")


def fehler(text):
    sys.exit("FAIL: " + text)


def aus(*befehl):
    return subprocess.run(befehl, check=True, capture_output=True, text=True).stdout


def direkte_bibliotheken(programm):
    """Path of each library the program names itself (DT_NEEDED), as the loader finds it."""
    noetig = re.findall(r"^\s*NEEDED\s+(\S+)$", aus("objdump", "-p", programm), re.M)
    gefunden = dict(re.findall(r"^\s*(\S+) => (/\S+)", aus("ldd", programm), re.M))
    fehlend = [b for b in noetig if b not in gefunden]
    if fehlend:
        fehler(f"the loader finds no {fehlend}")
    return {b: gefunden[b] for b in noetig}


def paket_von(pfad):
    """The installed package that holds the file (through /usr-merged paths too)."""
    echt = os.path.realpath(pfad)
    for zeile in aus("dpkg-query", "-S", "*/" + os.path.basename(pfad)).splitlines():
        pakete, _, datei = zeile.partition(": ")
        if os.path.realpath(datei) == echt:
            return pakete.split(",")[0].strip().split(":")[0]
    fehler(f"no installed package holds {pfad}")


def installiert(paket):
    rc = subprocess.run(["dpkg-query", "-W", "-f=${Status}", paket], capture_output=True, text=True)
    return rc.returncode == 0 and rc.stdout.endswith("install ok installed")


def main(cpack, bau, programm, ziel):
    shutil.rmtree(ziel, ignore_errors=True)
    os.makedirs(ziel)
    lauf = subprocess.run([cpack, "--config", os.path.join(bau, "CPackConfig.cmake"), "-B", ziel],
                          capture_output=True, text=True)
    if lauf.returncode != 0:
        fehler(f"cpack failed:\n{lauf.stdout}{lauf.stderr}")
    debs = [d for d in os.listdir(ziel) if d.endswith(".deb")]
    if len(debs) != 1:
        fehler(f"cpack made {debs} (expected one .deb)")
    deb = os.path.join(ziel, debs[0])
    print("package:", debs[0])

    inhalt = aus("dpkg-deb", "-c", deb)
    for datei in ("./usr/bin/webdesign-quiz", ".desktop", ".metainfo.xml"):
        if not re.search(re.escape(datei) + r"$", inhalt, re.M):
            fehler(f"the package holds no {datei}")

    depends = aus("dpkg-deb", "-f", deb, "Depends").strip()
    print("Depends:", depends)
    # "a (>= 1), b | c" -> [['a'], ['b', 'c']]: each dependency's alternatives, by package name
    teile = [[alt.split()[0].split(":")[0] for alt in teil.split("|")] for teil in depends.split(",") if teil.strip()]
    genannt = [paket for alternativen in teile for paket in alternativen]

    for bibliothek, pfad in direkte_bibliotheken(programm).items():
        paket = paket_von(pfad)
        if paket not in genannt:
            fehler(f"the package does not depend on {paket}, which holds {bibliothek}")
        print(f"ok: {bibliothek} from {paket}")
    for schrift in SCHRIFTEN:
        if schrift not in genannt:
            fehler(f"the package does not depend on {schrift}")
    unbekannt = [" | ".join(a) for a in teile if not any(installiert(p) for p in a)]
    if unbekannt:
        fehler(f"the package depends on {unbekannt}, which this system does not have")
    print("ok: every package it names is installed here")


if __name__ == "__main__":
    optionen = tests.argumentparser(description="Builds the Debian package and checks what it says it needs.")
    for name in ("CPACK", "BUILD_DIR", "PROGRAM", "WORK_DIR"):
        optionen.add_argument(name.lower(), metavar=name)
    a = optionen.parse_args()
    main(a.cpack, a.build_dir, a.program, a.work_dir)
