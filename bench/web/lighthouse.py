"""Lighthouse on the quiz's web page and the bare Qt window's, side by side, on its mobile profile
(a mid-range phone: 150 ms round trip, 1.6 Mbit/s, the CPU slowed four times) and its desktop
profile, the throttling applied by the browser (DevTools), each page served compressed by
Caddy from its folder with the folder's own Caddyfile.

    python3 -m bench.web.lighthouse QUIZ_SITE BARE_SITE --lighthouse PROGRAM [--runden N] [--json DIR]

Per page and profile, the median of N runs (3) of: Speed Index; when the start window is first
whole on the screen and when a press of "Weiter >" is first acted on (the page's marks
quiz:startfenster and quiz:bereit, app/web/seite/vorschau.js; for the bare window both are its first
frame once its program runs); total blocking time; layout shift; and the four category scores,
with the findings that cost accessibility and best practices points. The goals: the start window
whole on the phone within 2.0 s; a press acted on no later than the bare window's first frame
plus 10 %."""

import contextlib
import json
import os
import socket
import statistics
import subprocess
import sys
import tempfile
import time

import tests
from tests.web.seite import Fehler

CADDYFILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "web", "server", "Caddyfile")
PROFILE = {"mobil": [], "desktop": ["--preset=desktop"]}
CHROMIUM = ("--headless=new --no-sandbox --disable-gpu --use-angle=swiftshader --enable-unsafe-swiftshader "
            "--no-first-run --disable-background-networking --disable-component-update --disable-extensions")
MARKEN = ("quiz:startfenster", "quiz:bereit")


def freier_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


@contextlib.contextmanager
def caddy(ordner):
    """The folder served by Debian's Caddy with the quiz's Caddyfile; yields its address."""
    port = freier_port()
    prozess = subprocess.Popen(["caddy", "run", "--config", CADDYFILE, "--adapter", "caddyfile"], cwd=ordner,
                               env={**os.environ, "PORT": str(port)}, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        ende = time.monotonic() + 20
        while True:
            try:
                socket.create_connection(("127.0.0.1", port), 1).close()
                break
            except OSError:
                if prozess.poll() is not None or time.monotonic() > ende:
                    raise Fehler(f"caddy did not serve {ordner} on port {port}")
                time.sleep(0.05)
        # Brotli goes only over HTTPS, or to this machine by its name.
        yield f"http://localhost:{port}/"
    finally:
        prozess.terminate()
        prozess.wait(10)


def lauf(lighthouse, adresse, profil, ziel):
    with tempfile.TemporaryDirectory(prefix="lighthouse-") as profilordner:
        subprocess.run([lighthouse, adresse, *PROFILE[profil], "--throttling-method=devtools", "--output=json",
                        f"--output-path={ziel}", "--quiet", "--max-wait-for-load=90000",
                        f"--chrome-flags={CHROMIUM} --user-data-dir={profilordner}"],
                       env={**os.environ, "CHROME_PATH": "/usr/bin/chromium"}, check=True, timeout=300)
    with open(ziel) as f:
        bericht = json.load(f)
    a = bericht["audits"]
    marken = {m["name"]: m["startTime"] / 1000 for m in (a["user-timings"].get("details") or {}).get("items", [])
              if m.get("timingType") == "Mark"}
    befunde = [f"{k}: {r['id']}" for k in ("accessibility", "best-practices")
               for r in bericht["categories"][k]["auditRefs"]
               if r["weight"] > 0 and a[r["id"]]["score"] is not None and a[r["id"]]["score"] < 1]
    return {"speed index": a["speed-index"]["numericValue"] / 1000,
            "start window whole": marken.get(MARKEN[0]),
            "press acted on": marken.get(MARKEN[1]),
            "total blocking": a["total-blocking-time"]["numericValue"] / 1000,
            "layout shift": a["cumulative-layout-shift"]["numericValue"],
            **{k: v["score"] for k, v in bericht["categories"].items()}}, befunde


def main(argv):
    p = tests.argumentparser(description=__doc__)
    p.add_argument("quiz")
    p.add_argument("leer")
    p.add_argument("--lighthouse", required=True)
    p.add_argument("--runden", type=int, default=3)
    p.add_argument("--json", default=None, help="where Lighthouse's reports go (a folder of the machine's temp)")
    a = p.parse_args(argv)
    ziel = a.json or tempfile.mkdtemp(prefix="lighthouse-berichte-")
    os.makedirs(ziel, exist_ok=True)
    ergebnisse = {}
    with caddy(a.quiz) as quiz, caddy(a.leer) as leer:
        for runde in range(a.runden):
            for profil in PROFILE:
                for seite_, adresse in (("quiz", quiz), ("bare window", leer)):
                    werte, befunde = lauf(a.lighthouse, adresse, profil,
                                          os.path.join(ziel, f"{profil}-{seite_.replace(' ', '-')}-{runde + 1}.json"))
                    ergebnisse.setdefault((profil, seite_), []).append((werte, befunde))
    print(f"Lighthouse, median of {a.runden} runs each (throttling applied by DevTools); reports in {ziel}")
    ok = True
    for profil in PROFILE:
        spalten = [ergebnisse[(profil, s)] for s in ("quiz", "bare window")]
        print(f"\n{profil:<22} {'quiz':>10} {'bare window':>12}")
        mediane = []
        for laeufe in spalten:
            m = {}
            for k in laeufe[0][0]:
                werte = [w[k] for w, _ in laeufe if w[k] is not None]
                m[k] = statistics.median(werte) if werte else None
            mediane.append(m)
        for k in mediane[0]:
            zellen = ["-" if m[k] is None else f"{m[k]:.3f}" if k == "layout shift" else
                      f"{m[k]:.2f}" for m in mediane]
            einheit = " s" if k in ("speed index", "start window whole", "press acted on", "total blocking") else ""
            print(f"  {k + einheit:<20} {zellen[0]:>10} {zellen[1]:>12}")
        for name, laeufe in zip(("quiz", "bare window"), spalten):
            befunde = sorted({b for _, bs in laeufe for b in bs})
            if befunde:
                print(f"  {name} loses points on: {', '.join(befunde)}")
        quiz, leer = mediane
        sekunden = lambda wert: "not marked" if wert is None else f"{wert:.2f} s"  # noqa: E731
        if profil == "mobil":
            ganz = quiz["start window whole"]
            erfuellt = ganz is not None and ganz <= 2.0
            print(f"  goal: start window whole within 2.0 s: {sekunden(ganz)}", "met" if erfuellt else "NOT MET")
            ok &= erfuellt
        grenze = leer["start window whole"] * 1.1 if leer["start window whole"] else None
        erfuellt = grenze is not None and quiz["press acted on"] is not None and quiz["press acted on"] <= grenze
        print(f"  goal: press acted on by the bare window's first frame + 10 % ({sekunden(grenze)}): "
              f"{sekunden(quiz['press acted on'])}", "met" if erfuellt else "NOT MET")
        ok &= erfuellt
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
