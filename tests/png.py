"""Reads the PNG pictures the tests compare: 8-bit RGB or RGBA, not interlaced, as the build's
emblem renderer and Chromium write them; writes 8-bit RGB ones (pictures of a display)."""
import struct
import zlib


def lesen(daten):
    """Width, height, bytes per pixel (3 or 4) and the rows of pixels as bytearrays."""
    if daten[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, kopf = 8, b"", None
    while pos < len(daten):
        laenge, art = struct.unpack(">I4s", daten[pos:pos + 8])
        inhalt = daten[pos + 8:pos + 8 + laenge]
        if art == b"IHDR":
            kopf = struct.unpack(">IIBBBBB", inhalt)
        elif art == b"IDAT":
            idat += inhalt
        pos += 12 + laenge
    breite, hoehe, tiefe, farbart, _, _, zeilensprung = kopf
    if tiefe != 8 or farbart not in (2, 6) or zeilensprung:
        raise ValueError(f"unexpected PNG format {tiefe}/{farbart}/{zeilensprung}")
    bpp = 3 if farbart == 2 else 4
    roh = zlib.decompress(idat)
    laenge = breite * bpp
    vorige, zeilen = bytearray(laenge), []
    for y in range(hoehe):
        filter_ = roh[y * (laenge + 1)]
        z = bytearray(roh[y * (laenge + 1) + 1:(y + 1) * (laenge + 1)])
        for i in range(laenge):
            a = z[i - bpp] if i >= bpp else 0
            b = vorige[i]
            c = vorige[i - bpp] if i >= bpp else 0
            if filter_ == 1:
                z[i] = (z[i] + a) & 255
            elif filter_ == 2:
                z[i] = (z[i] + b) & 255
            elif filter_ == 3:
                z[i] = (z[i] + (a + b) // 2) & 255
            elif filter_ == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                z[i] = (z[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        zeilen.append(z)
        vorige = z
    return breite, hoehe, bpp, zeilen


def auf_weiss(datei):
    """A PNG file (8-bit RGBA, as the build writes the emblem's pictures) laid on white, as rows
    of (r, g, b)."""
    with open(datei, "rb") as f:
        w, _, bpp, zeilen = lesen(f.read())
    if bpp != 4:
        raise ValueError(f"{datei}: not RGBA")
    return [[tuple((z[x + k] * z[x + 3] + 255 * (255 - z[x + 3])) // 255 for k in range(3))
             for x in range(0, w * 4, 4)] for z in zeilen]


def abweichende_pixel(ist, soll, schwelle=24):
    """How many pixels of two pictures (rows of (r, g, b)) differ by more than schwelle, summed
    over the three channels. Pictures of two sizes differ in every pixel."""
    if len(ist) != len(soll) or any(len(a) != len(b) for a, b in zip(ist, soll)):
        groesse = lambda bild: f"{len(bild[0]) if bild else 0} x {len(bild)}"  # noqa: E731
        raise ValueError(f"pictures of two sizes: {groesse(ist)} and {groesse(soll)}")
    return sum(sum(abs(a - b) for a, b in zip(p, q)) > schwelle
               for zeile_ist, zeile_soll in zip(ist, soll) for p, q in zip(zeile_ist, zeile_soll))


def schreiben(pfad, breite, hoehe, rgb):
    """Writes an 8-bit RGB picture; rgb holds the rows one after another, three bytes a pixel."""
    def block(art, inhalt):
        return (struct.pack(">I", len(inhalt)) + art + inhalt
                + struct.pack(">I", zlib.crc32(art + inhalt) & 0xffffffff))
    laenge = breite * 3
    roh = b"".join(b"\0" + rgb[y * laenge:(y + 1) * laenge] for y in range(hoehe))
    with open(pfad, "wb") as datei:
        datei.write(b"\x89PNG\r\n\x1a\n" + block(b"IHDR", struct.pack(">IIBBBBB", breite, hoehe, 8, 2, 0, 0, 0))
                    + block(b"IDAT", zlib.compress(roh, 9)) + block(b"IEND", b""))


def aus_bgrx(roh):
    """An X server's pixels at depth 24 (blue, green, red and a byte of padding a pixel) as RGB
    bytes."""
    rgb = bytearray(len(roh) // 4 * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = roh[2::4], roh[1::4], roh[0::4]
    return bytes(rgb)


def kontrast(a, b):
    """The contrast ratio of two colours (r, g, b) after WCAG 2: 1 (none) to 21 (black on white)."""
    def leuchtdichte(farbe):
        kanal = [c / 255 for c in farbe]
        kanal = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in kanal]
        return 0.2126 * kanal[0] + 0.7152 * kanal[1] + 0.0722 * kanal[2]
    la, lb = leuchtdichte(a), leuchtdichte(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)
