#!/usr/bin/env python3
"""Draws the quiz's pictures: the program icon, the two button pictures and the emblem.

Standard library only. Run it from anywhere; it rewrites the files beside it:
  programm.ico   the Windows file icon: three 32x32 images, red "?" on a white disc, white "?"
                 on a green disc (both 16 colours) and a monochrome black-on-white one
  *-NN.png       the designs as the program shows them: the program icon ("programm"), the blue
                 arrow to the right ("weiter") and the red disc with a white bar ("ende"); 16 and
                 32 in the 16-colour look, 64 smooth, for high-resolution screens
  programm.svg   the program icon as a vector picture
  emblem.svg     the emblem, 4929 x 5822 units at 1000 units per inch
"""
import math
import os
import struct
import zlib

HIER = os.path.dirname(os.path.abspath(__file__))

# The standard 16-colour palette.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
SCHWARZ, GRUEN, NAVY, ROT, BLAU, WEISS = (0, 0, 0), (0, 128, 0), (0, 0, 128), (255, 0, 0), (0, 0, 255), (255, 255, 255)

# --- The designs, on the unit square (x to the right, y down). Each returns a colour or None. ---

SCHEIBE_R = 0.47
HAKEN_MITTE, HAKEN_AUSSEN, HAKEN_INNEN = (0.5, 0.36), 0.2, 0.1
STIEL = (0.45, 0.55, 0.46, 0.66)  # x0, x1, y0, y1
PUNKT, PUNKT_R = (0.5, 0.78), 0.065


def ist_fragezeichen(x, y):
    cx, cy = HAKEN_MITTE
    d = math.hypot(x - cx, y - cy)
    # The hook: the ring from the left, over the top, down to the bottom on the right.
    if HAKEN_INNEN <= d <= HAKEN_AUSSEN and (y <= cy or x >= cx):
        return True
    x0, x1, y0, y1 = STIEL
    if x0 <= x <= x1 and y0 <= y <= y1:
        return True
    return math.hypot(x - PUNKT[0], y - PUNKT[1]) <= PUNKT_R


def programm(scheibe, zeichen):
    def farbe(x, y):
        if math.hypot(x - 0.5, y - 0.5) > SCHEIBE_R:
            return None
        return zeichen if ist_fragezeichen(x, y) else scheibe
    return farbe


def weiter(x, y):
    if 0.1 <= x <= 0.52 and 0.37 <= y <= 0.63:
        return BLAU
    # The head: a triangle with its tip at the right.
    if 0.48 <= x <= 0.92 and abs(y - 0.5) <= 0.36 * (0.92 - x) / 0.44:
        return BLAU
    return None


def ende(x, y):
    if math.hypot(x - 0.5, y - 0.5) > 0.46:
        return None
    return WEISS if 0.2 <= x <= 0.8 and 0.41 <= y <= 0.59 else ROT


# --- Rendering ---

def raster(design, groesse, glatt):
    """RGBA rows. Crisp: one sample per pixel centre. Smooth: 4 x 4 samples averaged."""
    n = 4 if glatt else 1
    zeilen = []
    for py in range(groesse):
        zeile = []
        for px in range(groesse):
            r = g = b = a = 0
            for sy in range(n):
                for sx in range(n):
                    c = design((px + (sx + 0.5) / n) / groesse, (py + (sy + 0.5) / n) / groesse)
                    if c is not None:
                        r += c[0]; g += c[1]; b += c[2]; a += 1
            if a:
                zeile.append((round(r / a), round(g / a), round(b / a), round(255 * a / (n * n))))
            else:
                zeile.append((0, 0, 0, 0))
        zeilen.append(zeile)
    return zeilen


def png(zeilen):
    def block(art, daten):
        return struct.pack(">I", len(daten)) + art + daten + struct.pack(">I", zlib.crc32(art + daten))
    h, w = len(zeilen), len(zeilen[0])
    roh = b"".join(b"\0" + bytes(v for p in z for v in p) for z in zeilen)
    return (b"\x89PNG\r\n\x1a\n" + block(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + block(b"IDAT", zlib.compress(roh, 9)) + block(b"IEND", b""))


def ico_bild(zeilen, palette):
    """One ICO image: a bottom-up palette bitmap (4 or 1 bits) with its transparency mask."""
    groesse = len(zeilen)
    bits = 4 if len(palette) == 16 else 1
    def zeilenbytes(werte, bits):
        proz = 8 // bits
        daten = bytearray()
        for i in range(0, len(werte), proz):
            byte = 0
            for j, v in enumerate(werte[i:i + proz]):
                byte |= v << (8 - bits * (j + 1))
            daten.append(byte)
        while len(daten) % 4:
            daten.append(0)
        return bytes(daten)
    farben, maske = b"", b""
    for z in reversed(zeilen):
        farben += zeilenbytes([palette.index(p[:3]) if p[3] else 0 for p in z], bits)
        maske += zeilenbytes([0 if p[3] else 1 for p in z], 1)
    kopf = struct.pack("<IiiHHIIiiII", 40, groesse, 2 * groesse, 1, bits, 0, len(farben) + len(maske), 0, 0, 0, 0)
    tabelle = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in palette)
    return kopf + tabelle + farben + maske


def ico(bilder):
    """bilder: (size, rows, palette) triples."""
    kopf = struct.pack("<HHH", 0, 1, len(bilder))
    daten = [ico_bild(z, p) for _, z, p in bilder]
    versatz = 6 + 16 * len(bilder)
    eintraege = b""
    for (groesse, _, palette), d in zip(bilder, daten):
        eintraege += struct.pack("<BBBBHHII", groesse % 256, groesse % 256, len(palette) % 256, 0, 1,
                                 4 if len(palette) == 16 else 1, len(d), versatz)
        versatz += len(d)
    return kopf + eintraege + b"".join(daten)


def schreibe(name, inhalt):
    with open(os.path.join(HIER, name), "wb" if isinstance(inhalt, bytes) else "w") as f:
        f.write(inhalt)


def programm_svg():
    cx, cy = HAKEN_MITTE
    r = (HAKEN_AUSSEN + HAKEN_INNEN) / 2
    breite = HAKEN_AUSSEN - HAKEN_INNEN
    x0, x1, y0, y1 = STIEL
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 1 1">
  <circle cx="0.5" cy="0.5" r="{SCHEIBE_R}" fill="#ffffff" stroke="#800000" stroke-width="0.01"/>
  <path d="M {cx - r} {cy} A {r} {r} 0 1 1 {cx} {cy + r}" fill="none" stroke="#ff0000" stroke-width="{breite}"/>
  <rect x="{x0}" y="{y0}" width="{x1 - x0:.2f}" height="{y1 - y0:.2f}" fill="#ff0000"/>
  <circle cx="{PUNKT[0]}" cy="{PUNKT[1]}" r="{PUNKT_R}" fill="#ff0000"/>
</svg>
'''


def emblem_svg():
    # A shield in navy with a lavender rim, bearing a lavender globe: the web.
    return '''<svg xmlns="http://www.w3.org/2000/svg" width="4.929in" height="5.822in" viewBox="0 0 4929 5822">
  <path d="M 120 120 H 4809 V 3000 C 4809 4500 3500 5300 2464 5702 C 1429 5300 120 4500 120 3000 Z"
        fill="#000080"/>
  <path d="M 420 420 H 4509 V 3000 C 4509 4250 3400 4950 2464 5352 C 1529 4950 420 4250 420 3000 Z"
        fill="none" stroke="#b4b4f0" stroke-width="120"/>
  <g fill="none" stroke="#e0e0ff" stroke-width="110">
    <circle cx="2464" cy="2500" r="1300"/>
    <ellipse cx="2464" cy="2500" rx="560" ry="1300"/>
    <line x1="2464" y1="1200" x2="2464" y2="3800"/>
    <line x1="1164" y1="2500" x2="3764" y2="2500"/>
    <path d="M 1330 1880 Q 2464 2100 3598 1880"/>
    <path d="M 1330 3120 Q 2464 2900 3598 3120"/>
  </g>
  <path d="M 1500 4250 L 2464 4700 L 3428 4250" fill="none" stroke="#b4b4f0" stroke-width="160"/>
</svg>
'''


def main():
    rot_auf_weiss = programm(WEISS, ROT)
    weiss_auf_gruen = programm(GRUEN, WEISS)
    schwarz_auf_weiss = programm(WEISS, SCHWARZ)
    mono = [SCHWARZ, WEISS]
    schreibe("programm.ico", ico([
        (32, raster(rot_auf_weiss, 32, False), PALETTE),
        (32, raster(weiss_auf_gruen, 32, False), PALETTE),
        (32, raster(schwarz_auf_weiss, 32, False), mono),
    ]))
    # The window icon, and the button pictures, as the program loads them: the 16-colour
    # images, and a smooth one twice as large for high-resolution screens.
    for name, design, groessen in (("programm", rot_auf_weiss, (16, 32)), ("weiter", weiter, (32,)), ("ende", ende, (32,))):
        for groesse in groessen:
            schreibe(f"{name}-{groesse}.png", png(raster(design, groesse, False)))
        schreibe(f"{name}-64.png", png(raster(design, 64, True)))
    schreibe("programm.svg", programm_svg())
    schreibe("emblem.svg", emblem_svg())


if __name__ == "__main__":
    main()
