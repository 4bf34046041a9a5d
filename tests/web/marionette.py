"""Firefox driven through its own remote protocol, Marionette: Debian packages no geckodriver.

A message is its length in bytes, a colon, and a JSON array: [0, id, command, parameters] from
us, [1, id, error, result] back. The commands are WebDriver's, named "WebDriver:…", with W3C
actions inside. Firefox writes the port it listens on into its profile (MarionetteActivePort)
when it is started with --marionette and the port preference 0.
"""
import json
import os
import socket
import subprocess
import tempfile
import time

from tests.anzeige import Fehler, warte_sonst_toete


class MarionetteFehler(Fehler):
    """Firefox or its Marionette protocol failed; the text says how."""


# Firefox as a test browser: no first-run pages, no updates, no reports, nothing fetched from
# elsewhere; the browser's language from the test. Marionette adds its own recommended settings.
EINSTELLUNGEN = {
    "marionette.port": 0,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.page": 0,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "extensions.update.enabled": False,
    "layout.css.devPixelsPerPx": "1.0",
}


class Marionette:
    def __init__(self, port, frist=30):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=frist)
        self.puffer = b""
        self.naechste_id = 0
        self.lesen()  # the greeting: application type and protocol level

    def lesen(self):
        while b":" not in self.puffer:
            self.mehr()
        laenge, _, self.puffer = self.puffer.partition(b":")
        laenge = int(laenge)
        while len(self.puffer) < laenge:
            self.mehr()
        daten, self.puffer = self.puffer[:laenge], self.puffer[laenge:]
        return json.loads(daten)

    def mehr(self):
        stueck = self.sock.recv(1 << 20)
        if not stueck:
            raise MarionetteFehler("Firefox closed the Marionette connection")
        self.puffer += stueck

    def __call__(self, befehl, **parameter):
        self.naechste_id += 1
        nachricht = json.dumps([0, self.naechste_id, befehl, parameter]).encode()
        self.sock.sendall(str(len(nachricht)).encode() + b":" + nachricht)
        while True:
            art, nummer, fehler, ergebnis = self.lesen()
            if art == 1 and nummer == self.naechste_id:
                break
        if fehler:
            raise MarionetteFehler(f"{befehl}: {fehler.get('error')}: {fehler.get('message')}")
        return ergebnis

    def schliessen(self):
        self.sock.close()


class Firefox:
    """Firefox ESR on the given X display, with a fresh profile; beenden() ends it. Its error
    output goes to a file in the profile folder, read when it fails to start: a pipe nobody reads
    would fill and stop Firefox."""

    def __init__(self, env, sprache, frist=60):
        self.m = None
        self.profil = tempfile.TemporaryDirectory(prefix="quiz-firefox-")
        einstellungen = dict(EINSTELLUNGEN, **{"intl.accept_languages": sprache})
        with open(os.path.join(self.profil.name, "user.js"), "w") as f:
            for name, wert in einstellungen.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(wert)});\n")
        self.log = os.path.join(self.profil.name, "firefox.log")
        with open(self.log, "wb") as log:
            self.prozess = subprocess.Popen(
                ["firefox-esr", "--marionette", "--no-remote", "--profile", self.profil.name, "about:blank"],
                env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log)
        try:
            datei = os.path.join(self.profil.name, "MarionetteActivePort")
            ende = time.monotonic() + frist
            while not os.path.exists(datei) or not open(datei).read().strip():
                if self.prozess.poll() is not None:
                    raise MarionetteFehler(f"Firefox ended at start (exit {self.prozess.returncode}): {self.ausgabe()}")
                if time.monotonic() > ende:
                    raise MarionetteFehler(f"Firefox named no Marionette port within {frist} s: {self.ausgabe()}")
                time.sleep(0.05)
            self.m = Marionette(int(open(datei).read()))
            self.m("WebDriver:NewSession", capabilities={"pageLoadStrategy": "none"})
        except BaseException as fehler:
            self.beenden()
            if isinstance(fehler, OSError):
                raise MarionetteFehler(f"no Marionette session with Firefox: {fehler}") from fehler
            raise

    def ausgabe(self):
        """The end of what Firefox wrote to its error output."""
        with open(self.log, "rb") as f:
            return f.read()[-2000:].decode(errors="replace")

    def beenden(self):
        """Quits Firefox through Marionette where it can, else ends the process; waits for it."""
        if self.m:
            try:
                self.m("Marionette:Quit", flags=["eForceQuit"])
            except (OSError, MarionetteFehler):
                pass
            self.m.schliessen()
            self.m = None
        else:
            self.prozess.terminate()
        warte_sonst_toete(self.prozess, 20)
        self.profil.cleanup()
