"""Draws the page's picture of the start window: the program itself, run in headless Chromium
from the build's files, photographed the moment it has put the start window on the page, at
each of the emblem's scales; with the start window's frame, its button, the picture of the
button held down, and the screen readers' counterpart of the window as the page then holds it.
The page shows these while the program loads (anfang.js, vorschau.js), so that what it shows is
what the program draws, pixel for pixel, wherever it stands.

    startbild.py OUTPUT-FOLDER SCALES FILE...

SCALES: percent, comma-separated. FILE: the page (its start picture left out) and the files it
loads. Writes OUTPUT-FOLDER/start-PERCENT.webp, start-knopf-PERCENT.webp and startfenster.json: the
pictures as lossless WebP, every pixel as it was, at less than half the bytes of a PNG (18 KB at
150 %), which a phone's line carries before the program's."""

import base64
import io
import json
import math
import os
import re
import sys
import tempfile

from app.web.bau.werkzeug import Fehler, chromium, ruhiges_bild, warte, webserver

# The program's own reports, kept for this script: the start window's frame and first picture.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "mitschrift.js"), encoding="utf-8") as f:
    MITSCHRIFT = f.read()
# Large enough that the window stands at its own place, moved by nothing.
SEITE = (1280, 800)
FRIST = 60


def geraetepixel(rechteck, skala):
    """The device pixels [left, top, right, bottom] that the rectangle (CSS pixels) covers, in
    part too: at a fractional scale the program draws the window's edges across pixels it shares
    with the desktop, and the picture has them as they are."""
    x, y, breite, hoehe = rechteck
    eps = 1e-6
    return [math.floor(x * skala + eps), math.floor(y * skala + eps),
            math.ceil((x + breite) * skala - eps), math.ceil((y + hoehe) * skala - eps)]


def foto(t, geraet):
    """Those device pixels of the page as a lossless WebP: cut from a picture of the whole page, which
    Chromium takes as it shows it (a part of it at a fractional place it would draw anew)."""
    from PIL import Image
    ganz = Image.open(io.BytesIO(base64.b64decode(t.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"])))
    ausschnitt = io.BytesIO()
    ganz.convert("RGB").crop(tuple(geraet)).save(ausschnitt, "WEBP", lossless=True, quality=100, method=6)
    return ausschnitt.getvalue()


def aufnehmen(t, adresse, prozent, ziel):
    t.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": SEITE[0], "height": SEITE[1], "deviceScaleFactor": prozent / 100, "mobile": False})
    t.get(adresse + "/index.html")
    warte(lambda: t.execute_script("return window.quizMitschrift && quizMitschrift.gezeichnet > 0"),
          FRIST, f"the start window at {prozent} %")
    skala = prozent / 100
    breite, hoehe, x, y = t.execute_script("return quizMitschrift.rahmen")
    fenster = geraetepixel((x, y, breite, hoehe), skala)
    bild = foto(t, fenster)
    # The page's counterpart, with the button's place in it (relative to the frame).
    zugang = t.execute_script("""
        const wurzel = document.getElementById("zugang");
        const knopf = wurzel.querySelector("button").getBoundingClientRect();
        return {zugang: wurzel.innerHTML, texte: document.getElementById("zugang-texte").innerHTML,
                knopf: [knopf.x, knopf.y, knopf.width, knopf.height]};""")
    kx, ky, kb, kh = zugang["knopf"]
    knopf = geraetepixel((kx, ky, kb, kh), skala)
    # The button held down, as a press shows it until the finger or the mouse lets go.
    los = foto(t, knopf)
    t.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": kx + kb / 2, "y": ky + kh / 2})
    t.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mousePressed", "x": kx + kb / 2, "y": ky + kh / 2,
                                                   "button": "left", "clickCount": 1})
    gedrueckt = ruhiges_bild(lambda: foto(t, knopf), FRIST, "the button held down", lambda bild: bild != los)
    if gedrueckt == los:
        raise Fehler("startbild.py: the button did not change when held down")
    with open(os.path.join(ziel, f"start-{prozent}.webp"), "wb") as f:
        f.write(bild)
    with open(os.path.join(ziel, f"start-knopf-{prozent}.webp"), "wb") as f:
        f.write(gedrueckt)
    # The places of the counterpart's elements, which the page script set as their style: in the
    # page they are data, which the page's script sets as their style again (zugang.js), as the
    # page's policy takes no style in an attribute.
    zugang["zugang"] = re.sub(r' style="([^"]*)"', r' data-ort="\1"', zugang["zugang"])
    return {"rahmen": [x, y, breite, hoehe], "knopf": [kx - x, ky - y, kb, kh],
            "zugang": zugang["zugang"], "texte": zugang["texte"], "pixel": {"fenster": fenster, "knopf": knopf}}


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    ziel, skalen, dateien = argv[1], [int(s) for s in argv[2].split(",")], argv[3:]
    os.makedirs(ziel, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="startbild-") as ordner:
        for datei in dateien:
            os.symlink(os.path.abspath(datei), os.path.join(ordner, os.path.basename(datei)))
        with webserver(ordner) as (adresse, _), chromium(groesse=SEITE) as t:
            t.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": MITSCHRIFT})
            ergebnisse = [aufnehmen(t, adresse, p, ziel) for p in skalen]
    # The device pixels each picture covers, by scale.
    pixel = {str(p): e.pop("pixel") for p, e in zip(skalen, ergebnisse)}
    erstes = ergebnisse[0]
    for p, e in zip(skalen, ergebnisse):
        if e != erstes:
            raise Fehler(f"startbild.py: the start window at {p} % stands elsewhere or reads otherwise than at {skalen[0]} %")
    with open(os.path.join(ziel, "startfenster.json"), "w", encoding="utf-8") as f:
        json.dump({**erstes, "skalen": skalen, "pixel": pixel}, f, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except Fehler as f:
        print(f, file=sys.stderr)
        sys.exit(1)
