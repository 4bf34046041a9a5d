"""Times the quiz's web page in headless Chromium beside a bare Qt window built the same way:
from navigation to the start window's first complete paint, what the page downloads, and how
long a class of pupils waits for it on the room's Wi-Fi.

    python3 -m bench.web.messung QUIZ_SITE BARE_SITE [--runden N] [--klasse N] [--zugleich N] [--bandbreite MBIT]

Each round starts a fresh browser with an empty cache and loads each page in turn from a local
server. The clock starts right before the navigation; "first complete paint" is the end of the
first screenshot of the window's client area whose pixels are those of its settled picture
(taken beforehand from a load that is not timed). Screenshots are taken back to back once the
page shows the program's canvas; how long one takes, the resolution of the measurement, is
printed with the figures.

The bytes on the wire come from the log of a server that sends what the browser accepts of the
Brotli and gzip files beside the large ones (bench/web/leitung.py): a first visit with an empty
cache (with the service worker's installation), then a reload once the worker is active, once
with Brotli, once with gzip only and once uncompressed. The second visit: in each round a fresh
browser visits each page twice through that server sending Brotli, the second time once the
page's service worker is active (app/web/app/offline.js): the first complete paint of both, and the
requests and bytes of each, the second's until the browser has checked for a new worker. The class:
thirty fresh browsers load the page through one server whose connections share the bandwidth of
a classroom's Wi-Fi, a few at a time as the two cores allow, each timed from its navigation to
the start window's first complete paint.
"""

import concurrent.futures
import gzip
import json
import os
import statistics
import time

import tests
from bench.web import leitung
from tests.web import seite
from tests.fensterplan import START, innen
from selenium.common.exceptions import WebDriverException

# The start window's client area on the page, CSS pixels; the bare window has the same.
FLAECHE = dict(zip(("x", "y", "width", "height"), innen(START)), scale=1)


def aufnahme(t):
    """The client area's pixels as PNG data, or None while the page is being replaced."""
    try:
        return t.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": FLAECHE})["data"]
    except WebDriverException:
        return None


# Put into the page before it loads: WebGL keeps each frame's picture, and after every frame the
# page reads the client area's pixels back and notes when they changed, with a checksum of them
# (window.bildwechsel: [milliseconds since the navigation began, checksum]), and when the program
# began to run (window.bildwechsel.laeuft).
HAKEN = """
(() => {
  const f = FLAECHE;
  window.bildwechsel = [];
  // When the page shows the program's canvas: the program runs.
  new MutationObserver(() => {
    const verlauf = (document.documentElement.dataset.verlauf || "").split(" ");
    if (verlauf.includes("quiz") && window.bildwechsel.laeuft === undefined) window.bildwechsel.laeuft = performance.now();
  }).observe(document, {attributes: true, subtree: true, attributeFilter: ["data-verlauf"]});
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (art, attribute) {
    const webgl = /webgl/.test(art);
    const gl = getContext.call(this, art, webgl ? {...attribute, preserveDrawingBuffer: true} : attribute);
    // The page's own canvas, not one that a script makes to ask whether WebGL works.
    if (gl && webgl && this.isConnected && !window.bildwechsel.gl) {
      window.bildwechsel.gl = gl;
      const canvas = this, puffer = new Uint8Array(f.width * f.height * 4);
      const frame = () => {
        if (canvas.height >= f.y + f.height && canvas.width >= f.x + f.width) {
          const fb = gl.getParameter(gl.FRAMEBUFFER_BINDING);
          const pb = gl.PIXEL_PACK_BUFFER ? gl.getParameter(gl.PIXEL_PACK_BUFFER_BINDING) : null;
          gl.bindFramebuffer(gl.FRAMEBUFFER, null);
          if (gl.PIXEL_PACK_BUFFER) gl.bindBuffer(gl.PIXEL_PACK_BUFFER, null);
          gl.readPixels(f.x, canvas.height - f.y - f.height, f.width, f.height, gl.RGBA, gl.UNSIGNED_BYTE, puffer);
          gl.bindFramebuffer(gl.FRAMEBUFFER, fb);
          if (gl.PIXEL_PACK_BUFFER) gl.bindBuffer(gl.PIXEL_PACK_BUFFER, pb);
          const worte = new Uint32Array(puffer.buffer);
          let h = 2166136261;
          for (let i = 0; i < worte.length; i++) h = Math.imul(h ^ worte[i], 16777619);
          h >>>= 0;
          const l = window.bildwechsel;
          if (!l.length || l[l.length - 1][1] !== h) l.push([performance.now(), h]);
        }
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    }
    return gl;
  };
})();
""".replace("FLAECHE", json.dumps({k: FLAECHE[k] for k in ("x", "y", "width", "height")}))


def laden(t, origin, referenz=None, zeit=60, haken=True):
    """Navigates. With a reference (the settled picture as a screenshot and as the page's
    checksum), returns the seconds from navigation to the end of the first screenshot that shows
    it, how long that screenshot took, and the seconds from the start of the navigation to the end
    of the first frame that drew it (as the page counts them). Without one, waits until the
    picture has not changed for two seconds and returns it as such a reference. The browser's
    first load puts the script into the page (haken): it stays for every page after."""
    if haken:
        t.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": HAKEN})
    start = time.monotonic()
    t.get(origin + "/index.html")
    # Before the program runs, the page shows no canvas to paint in (and a screenshot would
    # wait for the loading page).
    seite.warte(lambda: t.execute_script("return (document.documentElement.dataset.verlauf || '').split(' ').includes('quiz')"), zeit,
                "the program to run")
    letzte, seit = None, time.monotonic()
    while time.monotonic() - start < zeit:
        vor = time.monotonic()
        bild = aufnahme(t)
        jetzt = time.monotonic()
        if referenz is not None and bild == referenz[0]:
            # The picture was there by the end of this screenshot, and possibly since its start.
            wechsel = t.execute_script("return window.bildwechsel;")
            frame = next((z for z, h in wechsel if h == referenz[1]), None)
            if frame is None:
                raise seite.Fehler(f"the page never read the settled picture's pixels back: {wechsel}")
            return jetzt - start, jetzt - vor, frame / 1000
        if referenz is None:
            if bild != letzte:
                letzte, seit = bild, jetzt
            elif jetzt - seit > 2:
                return letzte, t.execute_script("const l = window.bildwechsel; return l[l.length - 1][1];")
    raise seite.Fehler("the window did not settle" if referenz is None else "the settled picture never came")


def dateien(site):
    """The files the page loads: all of the folder's but the compressed copies beside them and the
    server's configuration."""
    return sorted(n for n in os.listdir(site)
                  if not n.endswith(tuple(leitung.KODIERUNGEN.values())) and n != "Caddyfile")


def groessen(site):
    """Bytes the page downloads: every file of the site (the page loads them all), raw and
    gzipped as a web server would send them."""
    roh = gz = 0
    for name in dateien(site):
        with open(os.path.join(site, name), "rb") as f:
            daten = f.read()
        roh += len(daten)
        gz += len(gzip.compress(daten, 6))
    return roh, gz


# What the server may send, as the rows name it.
ARTEN = {"Brotli": ("br", "gzip"), "gzip": ("gzip",), "uncompressed": ()}


def bis_zum_programm(t, zeit=120):
    seite.warte(lambda: t.execute_script("return (document.documentElement.dataset.verlauf || '').split(' ').includes('quiz')"), zeit,
                "the program to run")


def worker_aktiv(t):
    """Waits until the page's service worker (app/web/app/offline.js) is active: it has the
    files."""
    def zustand():
        return t.execute_async_script(
            "const fertig = arguments[arguments.length - 1];"
            "navigator.serviceWorker.getRegistration().then((r) => fertig(r && r.active ? r.active.state : null));")
    seite.warte(lambda: zustand() == "activated", 30, "the service worker to be active")


def bis_zur_pruefung(protokoll, ab, zeit=30):
    """Waits until the browser has asked for the service worker again after a visit (its check for
    a new build, a few seconds after the navigation); returns the log from ab on."""
    seite.warte(lambda: any(e["pfad"].startswith("/offline.js") for e in protokoll[ab:]), zeit,
                "the browser's check for a new worker")
    return protokoll[ab:]


def uebertragung(site, kodierungen):
    """Bytes on the wire, from the server's log: a first visit with an empty cache, until the
    service worker is active, then a reload of the page, until the browser has checked for a new
    worker."""
    with leitung.server(site, kodierungen) as (origin, protokoll), seite.chromium() as t:
        t.get(origin + "/index.html")
        bis_zum_programm(t)
        worker_aktiv(t)
        erster = len(protokoll)
        # As the browser's reload button does.
        t.execute_script("window.vorDemNeuladen = true;")
        t.execute_cdp_cmd("Page.reload", {})

        def neu_geladen():
            try:
                return t.execute_script("return !window.vorDemNeuladen")
            except WebDriverException:  # while the page is being replaced
                return False
        seite.warte(neu_geladen, 30, "the reload")
        bis_zum_programm(t)
        zweiter = bis_zur_pruefung(protokoll, erster)
        return sum(e["bytes"] for e in protokoll[:erster]), sum(e["bytes"] for e in zweiter)


def zwei_besuche(site, referenz):
    """One fresh browser, through the benchmark's server sending Brotli: a first visit with an
    empty cache, and once the service worker is active, a second one. For each the first complete
    paint (by screenshot and by frame, seconds) and the server's log: the first visit's until the
    worker is active, the second's until the browser has checked for a new worker."""
    with leitung.server(site) as (origin, protokoll), seite.chromium() as t:
        erster = laden(t, origin, referenz)
        worker_aktiv(t)
        mitte = len(protokoll)
        zweiter = laden(t, origin, referenz, haken=False)
        return (erster, protokoll[:mitte]), (zweiter, bis_zur_pruefung(protokoll, mitte))


def klasse(site, referenz, schueler, zugleich, bytes_pro_sekunde):
    """Each pupil's time from navigation to the first complete paint, through one server whose
    connections share the bandwidth, zugleich browsers at a time; and the bytes the server sent."""
    with leitung.server(site, ("gzip",), bytes_pro_sekunde) as (origin, protokoll):
        def ein_schueler(_):
            with seite.chromium() as t:
                return laden(t, origin, referenz, zeit=300)[2] * 1000
        with concurrent.futures.ThreadPoolExecutor(zugleich) as pool:
            zeiten = list(pool.map(ein_schueler, range(schueler)))
        return zeiten, sum(e["bytes"] for e in protokoll)


def zweite_besuche(seiten, referenz, runden):
    """The second visit, the service worker installed, beside the first: the first complete paint,
    the requests and the bytes on the wire, for each page, medians of the rounds."""
    werte = {n: {"paint": [], "frame": [], "anfragen": [], "bytes": [], "pfade": set()} for n in seiten}
    for _ in range(runden):
        for name, site in seiten.items():
            besuche = zwei_besuche(site, referenz[name])
            w = werte[name]
            w["paint"].append([b[0][0] * 1000 for b in besuche])
            w["frame"].append([b[0][2] * 1000 for b in besuche])
            w["anfragen"].append([len(b[1]) for b in besuche])
            w["bytes"].append([sum(e["bytes"] for e in b[1]) / 1024 for b in besuche])
            w["pfade"].update(e["pfad"] for e in besuche[1][1])

    def median(name, was, besuch):
        return statistics.median(z[besuch] for z in werte[name][was])
    print(f"{'second visit, the worker installed (Brotli)':44} {'quiz':>9} {'bare':>9}  quiz / bare")
    for was, zeile in (("paint", "first complete paint"), ("frame", "  the same, by frame")):
        for besuch, wann in ((0, "first visit"), (1, "second visit")):
            q, b = median("quiz", was, besuch), median("bare", was, besuch)
            print(f"{f'{zeile}, {wann} (ms)':44} {q:9.0f} {b:9.0f}  {q / b:.2f} x")
        verhaeltnisse = {n: [z[1] / z[0] for z in werte[n][was]] for n in seiten}
        print(f"{'    second / first visit [min-max]':44} "
              + " ".join(f"{statistics.median(v):9.2f}" for v in verhaeltnisse.values()) + "  "
              + " / ".join(f"[{min(v):.2f}-{max(v):.2f}]" for v in verhaeltnisse.values()))
    for besuch, wann in ((0, "first visit"), (1, "second visit")):
        q, b = median("quiz", "anfragen", besuch), median("bare", "anfragen", besuch)
        print(f"{f'requests, {wann}':44} {q:9.0f} {b:9.0f}")
        q, b = median("quiz", "bytes", besuch), median("bare", "bytes", besuch)
        print(f"{f'on the wire, {wann} (KiB)':44} {q:9.{0 if q >= 10 else 1}f} {b:9.{0 if b >= 10 else 1}f}  "
              f"{q / b:.2f} x")
    for name in seiten:
        print(f"  {name}, second visit, asked for: {', '.join(sorted(werte[name]['pfade']))}")


def main():
    a = tests.argumentparser()
    a.add_argument("quiz")
    a.add_argument("leer")
    a.add_argument("--runden", type=int, default=7)
    a.add_argument("--klasse", type=int, default=30)
    a.add_argument("--zugleich", type=int, default=2)
    # A classroom's Wi-Fi as the teacher's laptop sees it: one access point's real throughput,
    # shared by the class, and every byte crosses the air twice (laptop to access point to pupil).
    a.add_argument("--bandbreite", type=float, default=25, help="Mbit/s for the whole class")
    a = a.parse_args()
    seiten = {"quiz": a.quiz, "bare": a.leer}
    zeiten = {n: [] for n in seiten}
    frames = {n: [] for n in seiten}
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
                    dauer, luecke, frame = laden(t, origin, referenz[name])
                zeiten[name].append(dauer * 1000)
                frames[name].append(frame * 1000)
                luecken.append(luecke * 1000)
    print(f"{'measure':44} {'quiz':>9} {'bare':>9}  quiz / bare [min-max]")
    for was, werte in (("navigation to first complete paint (ms)", zeiten),
                       ("  the same, by frame in the page (ms)", frames)):
        q, b = statistics.median(werte["quiz"]), statistics.median(werte["bare"])
        verhaeltnisse = [x / y for x, y in zip(werte["quiz"], werte["bare"])]
        print(f"{was:44} {q:9.0f} {b:9.0f}  "
              f"{statistics.median(verhaeltnisse):.2f} x [{min(verhaeltnisse):.2f}-{max(verhaeltnisse):.2f}]")
    gq, gb = groessen(a.quiz), groessen(a.leer)
    print(f"{'download, raw (KiB)':44} {gq[0] / 1024:9.0f} {gb[0] / 1024:9.0f}  {gq[0] / gb[0]:.2f} x")
    print(f"{'download, gzipped (KiB)':44} {gq[1] / 1024:9.0f} {gb[1] / 1024:9.0f}  {gq[1] / gb[1]:.2f} x")
    for name, site in seiten.items():
        teile = ", ".join(f"{n} {os.path.getsize(os.path.join(site, n)) / 1024:.0f}" for n in dateien(site))
        print(f"  {name}: {teile} (KiB)")
    for wann, index in (("first visit", 0), ("reload", 1)):
        for art, kodierungen in ARTEN.items():
            q, b = (uebertragung(seiten[n], kodierungen)[index] / 1024 for n in ("quiz", "bare"))
            print(f"{f'on the wire, {wann}, {art} (KiB)':44} {q:9.{0 if q >= 10 else 1}f} "
                  f"{b:9.{0 if b >= 10 else 1}f}  " + (f"{q / b:.2f} x" if b else "-"))
    zweite_besuche(seiten, referenz, a.runden)
    rate = a.bandbreite * 1e6 / 8
    klassen = {n: klasse(seiten[n], referenz[n], a.klasse, a.zugleich, rate) for n in ("quiz", "bare")}
    (zq, bq), (zb, bb) = klassen["quiz"], klassen["bare"]
    print(f"{f'class of {a.klasse}, gzip, {a.bandbreite:g} Mbit/s: class (s)':44} "
          f"{sum(zq) / a.zugleich / 1000:9.1f} {sum(zb) / a.zugleich / 1000:9.1f}  "
          f"{sum(zq) / sum(zb):.2f} x")
    print(f"{'  one pupil, median [max] (s)':44} {statistics.median(zq) / 1000:9.1f} "
          f"{statistics.median(zb) / 1000:9.1f}  [{max(zq) / 1000:.1f} / {max(zb) / 1000:.1f}]")
    print(f"{'  sent by the server (MiB)':44} {bq / 2**20:9.1f} {bb / 2**20:9.1f}")
    print(f"(times: medians of {a.runden} rounds, each a fresh headless Chromium with an empty cache, "
          f"the two pages in turn from a local server; a time is the end of the first screenshot that shows "
          f"the settled picture, which takes {statistics.median(luecken):.0f} ms (median): the resolution; "
          f"by frame: the end of the first frame that drew it, read back by the page after every frame, "
          f"from the start of the navigation; "
          f"sizes: all files of the folder, gzip level 6; on the wire: headers and bodies as the server's log "
          f"counts them, Brotli and gzip files made at build time, the first visit until the service worker is "
          f"active, the reload as the browser's reload button does, once the worker is active, until the browser "
          f"has checked for a new worker; the second visit: in each of {a.runden} rounds a fresh headless Chromium "
          f"visits each page twice through that server sending Brotli, the second time once the worker is active, "
          f"paint times as above, the requests and bytes of the first visit until the worker is active, of the "
          f"second until the browser has checked for a new worker; the class: {a.klasse} fresh headless Chromiums, {a.zugleich} at a time, through "
          f"one server sending gzip (what browsers accept over plain HTTP) at {a.bandbreite:g} Mbit/s shared "
          f"by all its connections, each pupil from navigation to the first complete paint; the class's "
          f"time is the sum of the pupils' times over {a.zugleich}: the {a.zugleich} streams back to back, "
          f"without the time to start a browser)")


if __name__ == "__main__":
    main()
