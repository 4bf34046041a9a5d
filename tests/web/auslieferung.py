"""Tests the way docs/browser.md tells a teacher to serve the web folder compressed: Debian's caddy,
started in the folder with the folder's own Caddyfile. Every file of the folder (what the page
loads: the page, its scripts, the program, the emblem's pictures, the icon) is asked for as
browsers ask: accepting Brotli and gzip, gzip alone, and neither. Each answer must carry the
file's type (the .wasm as application/wasm, which browsers need to compile it while it loads),
the encoding asked for where the folder has that file beside it, Vary: Accept-Encoding,
Cache-Control: no-cache (docs/browser.md says why), the site's security headers, and decode to the
file itself; a repeated request with the answer's ETag gets 304, and the Caddyfile itself is not
served. The page holds nothing that its policy refuses: no inline script or style, no handler in
an attribute (eingebettet).

    python3 -m tests.web.auslieferung SITE
"""

import argparse
import gzip
import html.parser
import http.client
import os
import socket
import subprocess
import tempfile
import time

import tests
from tests.anzeige import Fehler, befehl, brauche, warte_sonst_toete
from tests.web.seite import ARTEN, SICHERHEIT

# What the browser accepts, and what it must get for a file that has both compressed copies.
FAELLE = [("br, gzip", "br"), ("gzip, deflate", "gzip"), ("identity", None)]


def freier_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class _Eingebettet(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.funde = []

    def handle_starttag(self, tag, attribute):
        namen = [n for n, _ in attribute]
        if tag == "script" and "src" not in namen:
            self.funde.append(f"an inline script at line {self.getpos()[0]}")
        if tag == "style":
            self.funde.append(f"a style element at line {self.getpos()[0]}")
        self.funde += [f"the attribute {n} of <{tag}> at line {self.getpos()[0]}" for n in namen
                       if n == "style" or n.startswith("on")]


def eingebettet(html):
    """What of a page its policy would refuse: inline scripts and styles, handlers in attributes."""
    leser = _Eingebettet()
    leser.feed(html)
    return leser.funde


def entpacken(daten, kodierung):
    if kodierung == "gzip":
        return gzip.decompress(daten)
    if kodierung == "br":
        return subprocess.run(["brotli", "--decompress", "--stdout"], input=daten,
                              capture_output=True, check=True).stdout
    return daten


def anfrage(port, pfad, kopf):
    verbindung = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    try:
        verbindung.request("GET", pfad, headers=kopf)
        antwort = verbindung.getresponse()
        return antwort.status, {k.lower(): v for k, v in antwort.getheaders()}, antwort.read()
    finally:
        verbindung.close()


def pruefe_datei(port, site, name):
    with open(os.path.join(site, name), "rb") as f:
        original = f.read()
    for angenommen, erwartet in FAELLE:
        if erwartet and not os.path.exists(os.path.join(site, f"{name}.{'br' if erwartet == 'br' else 'gz'}")):
            erwartet = None
        status, kopf, daten = anfrage(port, "/" + name, {"Accept-Encoding": angenommen})
        was = f"{name} accepting {angenommen!r}"
        if status != 200:
            raise Fehler(f"{was}: status {status}")
        art = ARTEN.get(os.path.splitext(name)[1])
        if art is None:
            raise Fehler(f"{name}: a file of a kind the test knows no type for")
        if not kopf.get("content-type", "").startswith(art):
            raise Fehler(f"{was}: Content-Type {kopf.get('content-type')!r}, expected {art}")
        if kopf.get("content-encoding") != erwartet:
            raise Fehler(f"{was}: Content-Encoding {kopf.get('content-encoding')!r}, expected {erwartet!r}")
        if erwartet and "accept-encoding" not in kopf.get("vary", "").lower():
            raise Fehler(f"{was}: no Vary: Accept-Encoding, so a cache could hand the encoding to a browser "
                         f"that cannot read it")
        if kopf.get("cache-control") != "no-cache":
            raise Fehler(f"{was}: Cache-Control {kopf.get('cache-control')!r}, expected 'no-cache': asked anew at "
                         f"each visit, so that a browser without the service worker never mixes two builds")
        for name_, wert in SICHERHEIT.items():
            if kopf.get(name_.lower()) != wert:
                raise Fehler(f"{was}: {name_} {kopf.get(name_.lower())!r}, expected {wert!r}")
        if entpacken(daten, erwartet) != original:
            raise Fehler(f"{was}: the body is not the file")
        etikett = kopf.get("etag")
        if not etikett:
            raise Fehler(f"{was}: no ETag")
        status, _, _ = anfrage(port, "/" + name, {"Accept-Encoding": angenommen, "If-None-Match": etikett})
        if status != 304:
            raise Fehler(f"{was}: a repeated request with its ETag got {status}, not 304")
    return "compressed" if os.path.exists(os.path.join(site, name + ".br")) else "as it is"


def main(argv):
    a = tests.argumentparser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    a.add_argument("site")
    a = a.parse_args(argv)
    site = os.path.abspath(a.site)
    brauche("/usr/bin/caddy")
    port = freier_port()
    fehler = 0
    with tempfile.TemporaryDirectory(prefix="quiz-caddy-") as heim:
        # Caddy keeps its state under the home folder: a throw-away one.
        umgebung = {**os.environ, "PORT": str(port), "HOME": heim, "XDG_CONFIG_HOME": heim, "XDG_DATA_HOME": heim}
        with open(os.path.join(heim, "log"), "w") as log:
            caddy = subprocess.Popen(["/usr/bin/caddy", "run"], cwd=site, env=umgebung, stdout=log, stderr=log)
        try:
            ende = time.monotonic() + 20
            while True:
                try:
                    socket.create_connection(("127.0.0.1", port), timeout=1).close()
                    break
                except OSError:
                    if caddy.poll() is not None or time.monotonic() > ende:
                        with open(os.path.join(heim, "log")) as f:
                            raise Fehler(f"caddy did not start: {f.read()[-2000:]}")
                    time.sleep(0.1)
            # Every file the page may load: the folder's own but the compressed copies and the
            # server's configuration. A kind of file without a type here fails, not passes unasked.
            dateien = sorted(n for n in os.listdir(site) if not n.endswith((".br", ".gz")) and n != "Caddyfile")
            for name in dateien:
                try:
                    print(f"PASS {name}: {pruefe_datei(port, site, name)}")
                except Fehler as e:
                    fehler += 1
                    print(f"FAIL {e}")
            with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
                funde = eingebettet(f.read())
            if funde:
                fehler += 1
                print(f"FAIL index.html holds what its policy refuses: {'; '.join(funde)}")
            else:
                print("PASS index.html: no inline script or style, no handler in an attribute")
            status = anfrage(port, "/Caddyfile", {})[0]
            if status != 404:
                fehler += 1
                print(f"FAIL the Caddyfile is served (status {status})")
            else:
                print("PASS the Caddyfile is not served")
        finally:
            caddy.terminate()
            warte_sonst_toete(caddy, 10)
    print(f"auslieferung: {'all passed' if not fehler else f'{fehler} failed'}")
    return 1 if fehler else 0


if __name__ == "__main__":
    befehl(main)
