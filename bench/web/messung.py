#!/usr/bin/python3
"""Times the quiz's web page in headless Chromium beside a bare Qt window built the same way:
from navigation to the start window's first complete paint, and what the page downloads.

    messung.py QUIZ_SITE BARE_SITE [--runden N]

Each round starts a fresh browser with an empty cache and loads each page in turn from a local
server. The clock starts right before the navigation; "first complete paint" is the end of the
first screenshot of the window's client area whose pixels are those of its settled picture
(taken beforehand from a load that is not timed). Screenshots are taken back to back once the
page shows the program's canvas; how long one takes, the resolution of the measurement, is
printed with the figures.
"""

import argparse
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import seite  # noqa: E402
from selenium.common.exceptions import WebDriverException  # noqa: E402

# The start window's client area on the page, CSS pixels; the bare window has the same.
FLAECHE = {"x": 268, "y": 201, "width": 527, "height": 375, "scale": 1}


def aufnahme(t):
    """The client area's pixels as PNG data, or None while the page is being replaced."""
    try:
        return t.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": FLAECHE})["data"]
    except WebDriverException:
        return None


def laden(t, origin, referenz=None, zeit=60):
    """Navigates; returns (seconds to the end of the first screenshot with the settled picture,
    how long that screenshot took),
    or, without a reference, waits until the picture has not changed for two seconds and
    returns it."""
    start = time.monotonic()
    t.get(origin + "/index.html")
    # Before the program runs, the page shows no canvas to paint in (and a screenshot would
    # wait for the loading page).
    seite.warte(lambda: t.execute_script("return (window.quizVerlauf || []).includes('quiz')"), zeit,
                "the program to run")
    letzte, seit = None, time.monotonic()
    while time.monotonic() - start < zeit:
        vor = time.monotonic()
        bild = aufnahme(t)
        jetzt = time.monotonic()
        if referenz is not None and bild == referenz:
            # The picture was there by the end of this screenshot, and possibly since its start.
            return jetzt - start, jetzt - vor
        if referenz is None:
            if bild != letzte:
                letzte, seit = bild, jetzt
            elif jetzt - seit > 2:
                return letzte
    raise seite.Fehler("the window did not settle" if referenz is None else "the settled picture never came")


def groessen(site):
    """Bytes the page downloads: every file of the site (the page loads them all), raw and
    gzipped as a web server would send them."""
    roh = gz = 0
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            daten = f.read()
        roh += len(daten)
        gz += len(gzip.compress(daten, 6))
    return roh, gz


def main():
    a = argparse.ArgumentParser()
    a.add_argument("quiz")
    a.add_argument("leer")
    a.add_argument("--runden", type=int, default=7)
    a = a.parse_args()
    seiten = {"quiz": a.quiz, "bare": a.leer}
    zeiten = {n: [] for n in seiten}
    luecken = []
    with seite.webserver(a.quiz) as (quiz, _), seite.webserver(a.leer) as (leer, _):
        origins = {"quiz": quiz, "bare": leer}
        referenz = {}
        for name, origin in origins.items():
            with seite.chromium() as t:
                referenz[name] = laden(t, origin)
        for _ in range(a.runden):
            for name, origin in origins.items():
                with seite.chromium() as t:
                    dauer, luecke = laden(t, origin, referenz[name])
                zeiten[name].append(dauer * 1000)
                luecken.append(luecke * 1000)
    q, b = statistics.median(zeiten["quiz"]), statistics.median(zeiten["bare"])
    verhaeltnisse = [x / y for x, y in zip(zeiten["quiz"], zeiten["bare"])]
    print(f"{'measure':44} {'quiz':>9} {'bare':>9}  quiz / bare [min-max]")
    print(f"{'navigation to first complete paint (ms)':44} {q:9.0f} {b:9.0f}  "
          f"{statistics.median(verhaeltnisse):.2f} x [{min(verhaeltnisse):.2f}-{max(verhaeltnisse):.2f}]")
    gq, gb = groessen(a.quiz), groessen(a.leer)
    print(f"{'download, raw (KiB)':44} {gq[0] / 1024:9.0f} {gb[0] / 1024:9.0f}  {gq[0] / gb[0]:.2f} x")
    print(f"{'download, gzipped (KiB)':44} {gq[1] / 1024:9.0f} {gb[1] / 1024:9.0f}  {gq[1] / gb[1]:.2f} x")
    for name, site in seiten.items():
        teile = ", ".join(f"{n} {os.path.getsize(os.path.join(site, n)) / 1024:.0f}"
                          for n in sorted(os.listdir(site)))
        print(f"  {name}: {teile} (KiB)")
    print(f"(times: medians of {a.runden} rounds, each a fresh headless Chromium with an empty cache, "
          f"the two pages in turn from a local server; a time is the end of the first screenshot that shows "
          f"the settled picture, which takes {statistics.median(luecken):.0f} ms (median): the resolution; "
          f"sizes: all files of the folder, gzip level 6)")


if __name__ == "__main__":
    main()
