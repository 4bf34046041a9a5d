"""A browser test of parts: its command line (the site folder, --bilder, --nur, --mal, --frist,
--zugleich), and its run, which runs the parts each after the other, or N side by side with
--zugleich N, and reports each: PASS or FAIL with its time; after a whole run its windows and the
console's messages. With --mal N every part runs N times (side by side too, with --zugleich), and
the report says how often each passed.

Each part runs in a process of its own (the same command, told which part) and within a time
limit: a part that runs out of it fails, saying what it waited for last (seite.frist). Every
process a part starts carries the part's mark (prozesse.py), also those that leave its process
group; when the part has ended, passed, failed or out of time, whatever still carries it is
ended."""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import threading
import time

import tests
from tests import prozesse
from tests.web import seite


# Parts that open no browser; the others name theirs (key or name), or are Chromium's.
OHNE_BROWSER = {"ordner", "pakete"}


def engine(schluessel, name):
    """The browser a part runs in, as CTest labels it."""
    for e in ("firefox", "webkit"):
        if e in schluessel.lower() or e in name.lower():
            return e
    return "ohne-browser" if schluessel in OHNE_BROWSER else "chromium"


def befehlszeile(argv, beschreibung, teile, *mehr):
    """The test's arguments argv, read: SITE, --bilder (made), --nur (the keys of teile), --mal,
    --frist, --zugleich; mehr are further (name, options) for argparse. With --teile alone, the
    parts are listed, one a line: key and browser (for CTest, tests/web/ctest.cmake)."""
    if argv == ["--teile"]:
        for schluessel, (name, _) in teile.items():
            print(schluessel, engine(schluessel, name))
        sys.exit(0)
    argumente = tests.argumentparser(description=beschreibung, formatter_class=argparse.RawDescriptionHelpFormatter)
    argumente.add_argument("site")
    for name, optionen in mehr:
        argumente.add_argument(name, **optionen)
    argumente.add_argument("--bilder", default="/tmp/web-bilder", help="where the screenshots go")
    argumente.add_argument("--nur", action="append", choices=list(teile), help="run only this part (repeatable)")
    argumente.add_argument("--mal", type=int, default=1, metavar="N", help="run every part N times")
    argumente.add_argument("--frist", type=int, default=360, metavar="S",
                           help="the time a part may take, in seconds (360)")
    argumente.add_argument("--zugleich", type=int, default=1, metavar="N", help="run N parts side by side (1)")
    argumente.add_argument("--teil", choices=list(teile), help=argparse.SUPPRESS)  # one part, in its own process
    a = argumente.parse_args(argv)
    if a.mal < 1 or a.zugleich < 1 or a.frist < 30:
        argumente.error("--mal and --zugleich take a number, at least 1; --frist at least 30 seconds")
    os.makedirs(a.bilder, exist_ok=True)
    return a


def teil_hier(name, teil, umgebung, frist):
    """Runs one part in this process; umgebung() gives, as a context, what the part gets. Returns
    0 if it passed."""
    seite.frist(frist - 20)
    start = time.monotonic()
    try:
        with umgebung() as u:
            ergebnis = teil(u)
        print(f"PASS {name} ({time.monotonic() - start:.1f} s)")
        if ergebnis:
            titel, konsole = ergebnis
            print("     windows:", " | ".join(titel))
            for m in konsole:
                print("     console:", m)
        return 0
    except Exception as e:  # noqa: BLE001 - the part reports what went wrong
        print(f"FAIL {name} ({time.monotonic() - start:.1f} s): {type(e).__name__}: {e}")
        return 1


_laufend = set()  # the marks of the parts that run now
_gestoppt = False  # the run has been stopped: no part starts any more
_start = threading.Lock()  # a part starts, or the run stops, not both at once


def teil_im_prozess(name, schluessel, frist):
    """Runs a part in a process of its own, marked, and ends whatever of it is left when it ends
    or runs out of time. Returns whether it passed, and what it printed (kept until it ended, so
    that parts run side by side report one after the other)."""
    marke = prozesse.neue_marke()
    befehl = tests.skript(sys.modules["__main__"].__spec__.name, *sys.argv[1:], "--teil", schluessel)
    with tempfile.TemporaryFile(mode="w+", errors="replace") as ausgabe:
        with _start:
            if _gestoppt:
                return False, f"FAIL {name}: not started, the run was stopped\n"
            _laufend.add(marke)
            kind = subprocess.Popen(befehl, env=tests.umgebung({**os.environ, prozesse.TEIL: marke}),
                                    stdout=ausgabe, stderr=subprocess.STDOUT)
        try:
            bestanden, zu_lang = kind.wait(frist) == 0, ""
        except subprocess.TimeoutExpired:
            bestanden, zu_lang = False, f"FAIL {name}: did not end within {frist} s\n"
        uebrig = prozesse.beenden(prozesse.TEIL, marke)
        kind.wait()
        _laufend.discard(marke)
        ausgabe.seek(0)
        bericht = ausgabe.read() + zu_lang
    if uebrig:
        bericht += f"     ended {len(uebrig)} processes the part left: " + "; ".join(b[:80] for _, b in uebrig) + "\n"
    return bestanden, bericht


def ausfuehren(teile, umgebung, a):
    """teile: {key: (name, function of what umgebung() gives)}; a function may return (titles,
    console messages) of a whole run. a: the command line. Returns the number of parts that
    failed."""
    global _gestoppt
    prozesse.stopp_als_ende()
    if a.teil:
        name, teil = teile[a.teil]
        return teil_hier(name, teil, umgebung, a.frist)
    laeufe = [(schluessel, name) for schluessel, (name, _) in teile.items() for _ in range(a.mal)
              if not a.nur or schluessel in a.nur]
    fehler = 0
    durchgaenge = {}
    with concurrent.futures.ThreadPoolExecutor(a.zugleich) as helfer:
        try:
            for (_, name), (bestanden, bericht) in zip(laeufe, helfer.map(
                    lambda lauf: teil_im_prozess(lauf[1], lauf[0], a.frist), laeufe)):
                print(bericht, end="", flush=True)
                durchgaenge.setdefault(name, [0, 0])[1] += 1
                durchgaenge[name][0] += bestanden
                fehler += not bestanden
        finally:
            # Stopped from outside: no part starts any more, and those running are ended.
            with _start:
                _gestoppt = True
            helfer.shutdown(wait=False, cancel_futures=True)
            for marke in list(_laufend):
                prozesse.beenden(prozesse.TEIL, marke)
    if a.mal > 1:
        for name, (bestanden, alle) in durchgaenge.items():
            print(f"{bestanden} of {alle} passed: {name}")
    return fehler
