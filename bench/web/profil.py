"""Where a page's start goes, in headless Chromium: the quiz beside the bare window, from the
navigation to the start window's first complete frame. For each, the moments of the start (the
page's HTML, the program's files loaded, the program running, the first complete frame) and the
page's main thread sampled by V8's profiler from before the navigation to the first screenshot
that shows the settled picture, summed by class or library (function names from emscripten's
symbol map, as bench/web/anteile.py reads it).

    python3 -m bench.web.profil QUIZ_SITE BARE_SITE [--namen QUIZ_MAP BARE_MAP] [--runden N] [--meiste N]

The symbol maps are looked for beside the .wasm in the site unless --namen names them (the web
build keeps them beside the program in its build folder, not in the site).

The moments are medians of the rounds; the samples are those of all rounds together.
"""

import collections
import os
import re
import statistics
import sys

import tests
from bench.web import anteile, messung
from tests.web import seite

# The moments, from the page's own clock (milliseconds since the navigation began).
MOMENTE = """
const e = performance.getEntriesByType("navigation")[0];
const r = Object.fromEntries(performance.getEntriesByType("resource").map(x => [x.name.split("/").pop(), x]));
const datei = Object.keys(r).find(n => n.endsWith(".wasm"));
return {"page loaded": e.responseEnd, "program's .js loaded": r[datei.replace(".wasm", ".js")].responseEnd,
        "program's .wasm loaded": r[datei].responseEnd};
"""


def profil(t, origin, referenz):
    """One load with the profiler running: (moments, the profile)."""
    # A page of the same site first, so that the page loads in the process the profiler watches.
    t.get(origin + "/programm-32.png")
    t.execute_cdp_cmd("Profiler.enable", {})
    t.execute_cdp_cmd("Profiler.setSamplingInterval", {"interval": 200})
    t.execute_cdp_cmd("Profiler.start", {})
    _, _, frame = messung.laden(t, origin, referenz)
    profil = t.execute_cdp_cmd("Profiler.stop", {})["profile"]
    momente = t.execute_script(MOMENTE)
    momente["program running"] = t.execute_script("return window.bildwechsel.laeuft;")
    momente["first complete frame"] = frame * 1000
    return momente, profil


def selbstzeiten(profile, namen):
    """Milliseconds of samples by class or library; wasm functions named through the symbol
    map."""
    zeiten = collections.Counter()
    for p in profile:
        knoten = {k["id"]: k for k in p["nodes"]}
        for knoten_id, delta in zip(p["samples"], p["timeDeltas"]):
            zeiten[gruppe(knoten[knoten_id]["callFrame"], namen)] += delta / 1000
    return zeiten


def gruppe(rahmen, namen):
    name, url = rahmen["functionName"], rahmen.get("url", "")
    treffer = re.match(r"^\$?(?:wasm-function\[|f)?(\d+)\]?$", name)
    if url.endswith(".wasm") or treffer:
        index = int(treffer.group(1)) if treffer else None
        return "wasm: " + anteile.gruppe(namen.get(index, name)) if index is not None else "wasm: " + name
    if name.startswith("("):
        return name
    return f"JavaScript: {url.rsplit('/', 1)[-1] or '(page)'}"


def main():
    a = tests.argumentparser()
    a.add_argument("quiz")
    a.add_argument("leer")
    a.add_argument("--runden", type=int, default=3)
    a.add_argument("--meiste", type=int, default=25)
    a.add_argument("--namen", nargs=2, default=(None, None))
    a = a.parse_args()
    seiten = {"quiz": a.quiz, "bare": a.leer}
    karten = dict(zip(seiten, a.namen))
    momente = {n: collections.defaultdict(list) for n in seiten}
    zeiten = {}
    for name, site in seiten.items():
        wasm = next(os.path.join(site, n) for n in os.listdir(site) if n.endswith(".wasm"))
        karte = karten[name] or wasm[:-len(".wasm")] + ".js.symbols"
        namen = anteile.symbole(wasm, karte) if os.path.exists(karte) else {}
        profile = []
        with seite.webserver(site) as (origin, _):
            with seite.chromium() as t:
                referenz = messung.laden(t, origin)
            for _ in range(a.runden):
                with seite.chromium() as t:
                    m, p = profil(t, origin, referenz)
                for k, v in m.items():
                    momente[name][k].append(v)
                profile.append(p)
        zeiten[name] = selbstzeiten(profile, namen)
    print(f"{'moment (ms since the navigation began, median)':52} {'quiz':>8} {'bare':>8}")
    for k in momente["quiz"]:
        werte = [statistics.median(momente[n][k]) if all(v is not None for v in momente[n][k]) else float("nan")
                 for n in seiten]
        print(f"{k:52} {werte[0]:8.0f} {werte[1]:8.0f}")
    print(f"\n{'main thread, samples by class or library (ms, all rounds)':52} {'quiz':>8} {'bare':>8}")
    alle = set(zeiten["quiz"]) | set(zeiten["bare"])
    for k in sorted(alle, key=lambda n: -(zeiten["quiz"][n] - zeiten["bare"][n]))[:a.meiste]:
        print(f"{k[:52]:52} {zeiten['quiz'][k]:8.0f} {zeiten['bare'][k]:8.0f}")


if __name__ == "__main__":
    sys.exit(main())
