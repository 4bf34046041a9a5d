"""A browser test of parts: its command line (the site folder, --bilder, --nur, --mal), and its
run, which runs the parts each after the other and reports each: PASS or FAIL with its time;
after a whole run its windows and the console's messages. With --mal N every part runs N times in
a row, and the report says how often each passed."""
import argparse
import os
import sys
import time


def befehlszeile(beschreibung, teile, *mehr):
    """The test's arguments, read: SITE, --bilder (made), --nur (the keys of teile), --mal; mehr
    are further (name, options) for argparse."""
    argumente = argparse.ArgumentParser(description=beschreibung, formatter_class=argparse.RawDescriptionHelpFormatter)
    argumente.add_argument("site")
    for name, optionen in mehr:
        argumente.add_argument(name, **optionen)
    argumente.add_argument("--bilder", default="/tmp/web-bilder", help="where the screenshots go")
    argumente.add_argument("--nur", action="append", choices=list(teile), help="run only this part (repeatable)")
    argumente.add_argument("--mal", type=int, default=1, metavar="N", help="run every part N times in a row")
    a = argumente.parse_args()
    if a.mal < 1:
        argumente.error("--mal takes a number of runs, at least 1")
    os.makedirs(a.bilder, exist_ok=True)
    return a


def ausfuehren(teile, umgebung, nur=None, mal=1):
    """teile: {key: (name, function of umgebung)}; a function may return (titles, console
    messages) of a whole run. nur: the keys to run (all if empty). Returns the number of parts
    that failed."""
    fehler = 0
    durchgaenge = {}
    for schluessel, (name, teil) in [t for t in teile.items() for _ in range(mal)]:
        if nur and schluessel not in nur:
            continue
        durchgaenge.setdefault(name, [0, 0])[1] += 1
        start = time.monotonic()
        try:
            ergebnis = teil(umgebung)
            print(f"PASS {name} ({time.monotonic() - start:.1f} s)")
            durchgaenge[name][0] += 1
            if ergebnis:
                titel, konsole = ergebnis
                print("     windows:", " | ".join(titel))
                for m in konsole:
                    print("     console:", m)
        except Exception as e:  # noqa: BLE001 - each part reports, and the next one runs
            fehler += 1
            print(f"FAIL {name} ({time.monotonic() - start:.1f} s): {type(e).__name__}: {e}")
        sys.stdout.flush()
    if mal > 1:
        for name, (bestanden, alle) in durchgaenge.items():
            print(f"{bestanden} of {alle} passed: {name}")
    return fehler
