"""A local web server for the browser benchmark that serves the site folder as a web server in a
classroom would: the Brotli or gzip file made at build time beside each large file when the
browser accepts it (and the server is allowed to send that encoding), conditional requests
answered with 304, and a log of every response with the bytes it put on the wire. Optionally
all its connections together share one bandwidth, as the pupils share the room's Wi-Fi."""

import contextlib
import email.utils
import http.server
import os
import threading
import time

from tests.web import seite

# The encodings a server may send, best first, with the ending of their files.
KODIERUNGEN = {"br": ".br", "gzip": ".gz"}


class Drossel:
    """One bandwidth shared by all connections: a token bucket, refilled at the rate, that holds
    at most a tenth of a second's bytes."""

    def __init__(self, bytes_pro_sekunde):
        self.rate = bytes_pro_sekunde
        self.vorrat = 0.0
        self.zeit = time.monotonic()
        self.sperre = threading.Lock()

    def warten(self, anzahl):
        with self.sperre:
            jetzt = time.monotonic()
            self.vorrat = min(self.rate / 10, self.vorrat + (jetzt - self.zeit) * self.rate) - anzahl
            self.zeit = jetzt
            # In debt: the bytes go out once the rate has earned them.
            pause = -self.vorrat / self.rate if self.vorrat < 0 else 0
        if pause:
            time.sleep(pause)


class _Ausgabe:
    """The connection's output: counts the bytes and keeps to the shared bandwidth."""

    def __init__(self, roh, drossel):
        self.roh, self.drossel, self.bytes = roh, drossel, 0

    def write(self, daten):
        for i in range(0, len(daten), 16384):
            stueck = daten[i:i + 16384]
            if self.drossel:
                self.drossel.warten(len(stueck))
            self.roh.write(stueck)
            self.bytes += len(stueck)
        return len(daten)

    def flush(self):
        self.roh.flush()

    def close(self):
        self.roh.close()

    @property
    def closed(self):
        return self.roh.closed


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def setup(self):
        super().setup()
        self.wfile = _Ausgabe(self.wfile, self.server.drossel)

    def do_GET(self):
        vorher = self.wfile.bytes
        status, kodierung = self.antworten()
        self.wfile.flush()
        with self.server.sperre:
            self.server.protokoll.append({"pfad": self.path, "status": status, "kodierung": kodierung,
                                          "bytes": self.wfile.bytes - vorher, "zeit": time.monotonic()})

    def antworten(self):
        name = self.path.split("?", 1)[0].lstrip("/") or "index.html"
        datei = os.path.join(self.server.ordner, name)
        if "/" in name or name.startswith(".") or not os.path.isfile(datei):
            return self.leer(404), None
        angenommen = {teil.split(";")[0].strip() for teil in self.headers.get("Accept-Encoding", "").split(",")}
        kodierung = next((k for k in self.server.kodierungen
                          if k in angenommen and os.path.isfile(datei + KODIERUNGEN[k])), None)
        if kodierung:
            datei += KODIERUNGEN[kodierung]
        stat = os.stat(datei)
        etikett = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}"'
        kopf = {"Content-Type": seite.ARTEN.get(os.path.splitext(name)[1], "application/octet-stream"),
                "ETag": etikett, "Last-Modified": email.utils.formatdate(stat.st_mtime, usegmt=True),
                "Vary": "Accept-Encoding"}
        if kodierung:
            kopf["Content-Encoding"] = kodierung
        if self.headers.get("If-None-Match") == etikett:
            return self.leer(304, kopf), kodierung
        with open(datei, "rb") as f:
            daten = f.read()
        self.send_response(200)
        for schluessel, wert in kopf.items():
            self.send_header(schluessel, wert)
        self.send_header("Content-Length", str(len(daten)))
        self.end_headers()
        self.wfile.write(daten)
        return 200, kodierung

    def leer(self, status, kopf=None):
        self.send_response(status)
        for schluessel, wert in (kopf or {}).items():
            self.send_header(schluessel, wert)
        if status != 304:
            self.send_header("Content-Length", "0")
        self.end_headers()
        return status


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64


@contextlib.contextmanager
def server(ordner, kodierungen=("br", "gzip"), bytes_pro_sekunde=None):
    """Serves the folder on 127.0.0.1 at a free port, sending only the given encodings; yields
    (origin, log of the responses: path, status, encoding, bytes on the wire, time)."""
    s = _Server((seite.SERVER, 0), _Handler)
    s.ordner, s.kodierungen = os.fspath(ordner), list(kodierungen)
    s.drossel = Drossel(bytes_pro_sekunde) if bytes_pro_sekunde else None
    s.protokoll, s.sperre = [], threading.Lock()
    with seite.im_hintergrund(s) as origin:
        yield origin, s.protokoll
