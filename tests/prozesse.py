"""The processes a test starts, and that none of them outlives it.

A test run marks its environment with a name of its own (QUIZ_TESTLAUF, and QUIZ_TESTTEIL for one
part of it); every process started from it inherits the mark, those that leave the test's process
group too (a D-Bus daemon and the services it starts, a browser's crash reporter). When a part
has ended, whatever still carries its mark is ended; at the end of a run, a check lists and ends
what still carries the run's mark, and fails if anything did.

As a command:
    python3 -m tests.prozesse --uebrig NAME     fails, listing them, if processes marked NAME are left (and ends them)
"""
import os
import signal
import sys
import time
import uuid

import tests

LAUF, TEIL = "QUIZ_TESTLAUF", "QUIZ_TESTTEIL"


def neue_marke():
    return uuid.uuid4().hex[:12]


def stopp_als_ende():
    """A stop asked for from outside (SIGTERM: a runner's time limit, CI, kill) ends this process
    as an error would, so that what it started is ended on the way out."""
    signal.signal(signal.SIGTERM, lambda nummer, _: sys.exit(128 + nummer))


def _stat(pid):
    """A process's state ("Z": ended, not yet reaped) and its parent, from /proc/PID/stat;
    OSError when it is gone."""
    with open(f"/proc/{pid}/stat") as f:
        felder = f.read().rsplit(")", 1)[1].split()  # after the command's name, which may hold blanks
    return felder[0], int(felder[1])


def laeuft(pid):
    """Whether the process runs (an ended one that nobody has reaped yet does not)."""
    try:
        return _stat(pid)[0] != "Z"
    except OSError:
        return False


def _vorfahren():
    """This process and those it was started from: they carry the mark, and are not left over."""
    pids, pid = set(), os.getpid()
    while pid > 1:
        pids.add(pid)
        try:
            pid = _stat(pid)[1]
        except OSError:
            break
    return pids


def markiert(variable, marke):
    """The processes whose environment holds variable=marke, but this one and its ancestors:
    [(pid, command line)]."""
    eintrag = f"{variable}={marke}".encode()
    ausser = _vorfahren()
    gefunden = []
    for name in os.listdir("/proc"):
        if not name.isdigit() or int(name) in ausser:
            continue
        try:
            with open(f"/proc/{name}/environ", "rb") as f:
                if eintrag not in f.read().split(b"\0"):
                    continue
            with open(f"/proc/{name}/cmdline", "rb") as f:
                befehl = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:  # gone meanwhile, or not ours to read
            continue
        gefunden.append((int(name), befehl))
    return gefunden


def nachkommen():
    """The processes started from this one, and from those, as they stand now: [pid]."""
    eltern = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                eltern[int(name)] = _stat(name)[1]
            except OSError:  # gone meanwhile
                continue
    gefunden, offen = [], [os.getpid()]
    while offen:
        vater = offen.pop()
        kinder = [pid for pid, v in eltern.items() if v == vater]
        gefunden += kinder
        offen += kinder
    return gefunden


def nachkommen_beenden():
    """Kills what this process started, for a process that must end at once and cannot wait for
    its own way out: its descendants, and where it runs as a marked part, whatever carries the
    part's mark (those that left its tree)."""
    for pid in nachkommen():
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    if os.environ.get(TEIL):
        beenden(TEIL, os.environ[TEIL], frist=2.0)


def beenden(variable, marke, frist=5.0):
    """Ends every process that carries the mark: asked first, then killed. Returns what was
    running."""
    laufend = markiert(variable, marke)
    for art in (signal.SIGTERM, signal.SIGKILL):
        for pid, _ in markiert(variable, marke):
            try:
                os.kill(pid, art)
            except ProcessLookupError:
                pass
        ende = time.monotonic() + frist
        while markiert(variable, marke) and time.monotonic() < ende:
            time.sleep(0.1)
    return laufend


def main(argv):
    a = tests.argumentparser(description="Checks that no process of a test run is left.")
    a.add_argument("--uebrig", metavar="NAME", required=True, help="the run's mark (QUIZ_TESTLAUF)")
    a = a.parse_args(argv)
    uebrig = beenden(LAUF, a.uebrig)
    for pid, befehl in uebrig:
        print(f"left over: {pid} {befehl[:200]}")
    print(f"prozesse: {len(uebrig)} processes of the tests left over" if uebrig else
          "prozesse: no process of the tests left over")
    return 1 if uebrig else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
