"""A browser test stuck past its time limit (seite.frist) in a call that does not return, as one
whose cleanup waits on a browser that no longer answers, ends soon after, says where it stuck,
and takes every process it started with it: here a script starts a child that would live for
ten minutes, sets a limit of one second with one more for its last resort, and then goes on
waiting whatever the limit raises. It must end within seconds, and its child with it.

    python3 -m tests.web.haengen
"""

import re
import subprocess
import sys
import tempfile
import time

import tests
from tests import prozesse
from tests.anzeige import befehl
from tests.web.seite import Fehler

STECKT = """
import subprocess, time
from tests.web import seite
kind = subprocess.Popen(["sleep", "600"])
print("kind", kind.pid, flush=True)
seite.frist(1, nachlauf=1)
while True:
    try:
        time.sleep(60)
    except seite.Fehler:
        pass
"""


def main(argv):
    if argv:
        raise Fehler(f"unknown arguments: {argv}")
    beginn = time.monotonic()
    # Its output in a file: a pipe would stay open as long as the child that inherited it.
    with tempfile.TemporaryFile(mode="w+") as ausgabe_datei:
        skript = subprocess.Popen([sys.executable, "-c", STECKT], env=tests.umgebung(), cwd=tests.WURZEL,
                                  stdout=ausgabe_datei, stderr=subprocess.STDOUT, text=True)
        try:
            skript.wait(30)
        except subprocess.TimeoutExpired:
            skript.kill()
            skript.wait()
        ausgabe_datei.seek(0)
        ausgabe = ausgabe_datei.read()
    if skript.returncode == -9:
        ausgabe += "\n(still running after 30 s, killed)"
    gestartet = re.search(r"^kind (\d+)$", ausgabe, re.M)
    if not gestartet:
        raise Fehler(f"the script did not start its child; it printed:\n{ausgabe}")
    kind = int(gestartet[1])
    dauer = time.monotonic() - beginn
    # An ended process's child is reaped by whoever inherits it, which takes a moment.
    ende = time.monotonic() + 5
    while prozesse.laeuft(kind) and time.monotonic() < ende:
        time.sleep(0.05)
    uebrig = prozesse.laeuft(kind)
    if uebrig:
        subprocess.run(["kill", "-9", str(kind)], check=False)
    print(f"the stuck script ended after {dauer:.1f} s with exit code {skript.returncode}; its child "
          f"{'was still running' if uebrig else 'ended with it'}")
    if skript.returncode == 0 or dauer > 20 or "where it stuck" not in ausgabe or 'File "<string>"' not in ausgabe:
        raise Fehler(f"a test stuck past its limit: exit code {skript.returncode} after {dauer:.1f} s, "
                     f"expected a failure within seconds that names where it stuck; it printed:\n{ausgabe}")
    if uebrig:
        raise Fehler(f"a test stuck past its limit ended, but the process it started ({kind}, sleep 600) "
                     "was still running")
    return 0


if __name__ == "__main__":
    befehl(main, "haengen")
