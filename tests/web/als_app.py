"""Tests the quiz's web folder as an app: installable, and working without a network once it has
been loaded (the service worker, app/web/app/offline.js). The folder is served from a sub-folder of
a local server (/schule/quiz/), as a school's server may hold it.

  ordner        the folder: the manifest, its icons (the maskable one's disc inside the middle
                circle), the page's links to them, the worker's list of files and their hashes
  installierbar Chromium's own check (Page.getInstallabilityErrors) finds nothing missing
  offline       Chromium: a whole run online, then the server stopped and the network cut, a
                reload and a whole run to "58,33 %" and the end page; the folder's address, which
                the installed app opens, starts the quiz too
  neue-fassung  Chromium: a new build (one byte changed in the page and one in a script) copied
                over the old one; halfway copied it is not taken, whole it runs at the second
                visit after the copy; at every visit each file the page gets is of one build
  fremde-namen  Chromium: under the worker, paths named like any object's properties
                (constructor, toString, ...) are the server's to answer: 404, not a network error
  firefox       Firefox (its workers run on 127.0.0.1): the same offline reload and whole run
  webkit        WebKitGTK's MiniBrowser: the same
  ohne-worker   plain HTTP from another machine (no worker allowed) and a file: the page works as
                before and says nothing of the worker

    python3 -m tests.web.als_app SITE [--nur PART] [--mal N] [--bilder DIR]
"""

import base64
import contextlib
import hashlib
import json
import os
import re
import shutil
import subprocess
import tempfile
import time

from tests import png
from tests.web import browser, im_browser, seite, teile
from tests.anzeige import befehl, brauche
from tests.web.seite import Fehler, js_beim_laden, js_datei, warte

hier = os.path.dirname(os.path.abspath(__file__))

UNTERORDNER = "/schule/quiz"
OFFLINE_CMAKE = os.path.join(hier, "..", "..", "app", "web", "app", "offline.cmake")
NAVY = (0, 0, 128)


# --- the folder and its builds ------------------------------------------------------------------

class Fassung:
    """A build of the folder as its worker names it: the build's hash and each file's SHA-256."""

    def __init__(self, ordner):
        self.ordner = ordner
        with open(os.path.join(ordner, "offline.js")) as f:
            text = f.read()
        self.hash = re.search(r'const FASSUNG = "([0-9a-f]+)";', text).group(1)
        self.dateien = dict(re.findall(r'^  "([^"]+)": "([0-9a-f]{64})",$', text, re.MULTILINE))

    def vorrat(self, origin):
        """The name of the worker's store for this build, served from origin."""
        return f"webdesign-quiz {origin}/ {self.hash}"


def sha256(pfad):
    with open(pfad, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def neue_fassung(quelle, ziel, geaendert):
    """A new build as the build makes it: the folder copied with the last byte of each named file
    changed (a newline to a space), and its worker written anew by the build's own script. The
    compressed copies of the changed files go: the test's server sends the files as they are."""
    shutil.copytree(quelle, ziel)
    for name in geaendert:
        pfad = os.path.join(ziel, name)
        with open(pfad, "rb") as f:
            daten = f.read()
        if not daten.endswith(b"\n"):
            raise Fehler(f"{name} does not end with a newline to change")
        with open(pfad, "wb") as f:
            f.write(daten[:-1] + b" ")
        for endung in (".br", ".gz"):
            if os.path.exists(pfad + endung):
                os.remove(pfad + endung)
    namen = ",".join(Fassung(quelle).dateien)
    subprocess.run(["cmake", f"-DORDNER={ziel}", f"-DDATEIEN={namen}", "-P", OFFLINE_CMAKE], check=True,
                   stdout=subprocess.DEVNULL)
    for endung in (".br", ".gz"):
        os.remove(os.path.join(ziel, "offline.js" + endung))
    return Fassung(ziel)


class Server:
    """The local test server with the folder at /schule/quiz/; wechseln() puts another folder
    there at once, as a copy over the old one ends."""

    def __init__(self, wurzel, ordner):
        os.makedirs(os.path.join(wurzel, "schule"))
        self.link = os.path.join(wurzel, UNTERORDNER.lstrip("/"))
        os.symlink(os.path.abspath(ordner), self.link)

    def wechseln(self, ordner):
        neu = self.link + ".neu"
        os.symlink(os.path.abspath(ordner), neu)
        os.replace(neu, self.link)


@contextlib.contextmanager
def im_unterordner(site):
    """Serves the folder at /schule/quiz/ on 127.0.0.1; yields (the folder's origin and path, the
    list of requested paths, the Server)."""
    with tempfile.TemporaryDirectory(prefix="quiz-schule-") as wurzel:
        server = Server(wurzel, site)
        with seite.webserver(wurzel) as (origin, anfragen):
            yield origin + UNTERORDNER, anfragen, server


# --- the page and its worker --------------------------------------------------------------------

def laeuft(b):
    return b.skript("return (document.documentElement.dataset.verlauf || '').split(' ').includes('quiz');")


def besuchen(b, url):
    b.laden(url)
    warte(lambda: laeuft(b), 90, f"the quiz to run at {url}")


# The worker as the page sees it, read in two steps: engines whose scripts cannot wait for a
# promise poll for it.
ZUSTAND = js_datei("zustand")


def zustand(b):
    b.skript(ZUSTAND)
    return warte(lambda: b.skript("return window.testZustand;"), 10, "the worker's state in the page")


# The states a new worker goes through (window.testNeu), put into the page before it loads.
NEUER_WORKER = js_beim_laden("neuer-worker")


def warte_auf_fassung(b, fassung, origin, zeit=60):
    """Waits until the worker of that build is active and its store is the folder's only one."""
    letzter = {}

    def fertig():
        letzter["z"] = z = zustand(b)
        return z.get("aktiv") == "activated" and z["vorraete"] == [fassung.vorrat(origin)]
    try:
        warte(fertig, zeit, f"the worker of build {fassung.hash}")
    except Fehler:
        raise Fehler(f"the worker of build {fassung.hash} is not active with its store alone: {letzter.get('z')}")


def vom_browser_geladen(b, origin):
    """The folder's files that the page got since the last look, from Chromium's log: name, whether
    the worker answered, the SHA-256 of what the page got."""
    dateien = []
    for eintrag in b.t.get_log("performance"):
        nachricht = json.loads(eintrag["message"])["message"]
        if nachricht["method"] != "Network.responseReceived":
            continue
        antwort = nachricht["params"]["response"]
        if not antwort["url"].startswith(origin + "/"):
            continue
        koerper = b.cdp("Network.getResponseBody", requestId=nachricht["params"]["requestId"])
        daten = base64.b64decode(koerper["body"]) if koerper["base64Encoded"] else koerper["body"].encode()
        name = antwort["url"][len(origin) + 1:].split("?")[0] or "index.html"
        dateien.append((name, bool(antwort.get("fromServiceWorker")), hashlib.sha256(daten).hexdigest()))
    return dateien


def pruefe_besuch(b, origin, fassungen, soll, vom_worker=True):
    """The page got its files all from the build soll, from the worker; none of another build."""
    dateien = vom_browser_geladen(b, origin)
    namen = {name for name, _, _ in dateien}
    if not {"index.html", "zugang.js", "webdesign-quiz.wasm"} <= namen:
        raise Fehler(f"the browser's log lacks the page's files: {sorted(namen)}")
    for name, worker, hash_ in dateien:
        von = [f.hash for f in fassungen if f.dateien.get(name) == hash_]
        if soll.hash not in von:
            raise Fehler(f"{name} is of build {von or 'none'}, the page of build {soll.hash}")
        if vom_worker and not worker:
            raise Fehler(f"{name} came from the server, not from the worker")
    return dateien


def log_leeren(b):
    """Forgets what Chromium logged so far: the next look is at the next visit alone."""
    b.t.get_log("performance")


class NeuLadenHand(im_browser.BrowserHand):
    """The pupil who reloads the page, as the browser's reload button does."""

    def laden(self, origin):
        self.b.skript("window.vorDemNeuladen = true; location.reload();")

        def neu_da():
            try:
                return self.b.skript("return !window.vorDemNeuladen && document.documentElement.dataset.verlauf !== undefined;")
            except Exception:  # noqa: BLE001 - while the page is replaced, each engine fails its own way
                return False
        warte(neu_da, 30, "the reloaded page")


def offline_lauf(b, origin, fassung, bilder, name, abschalten):
    """A whole run online, until the worker is active with its store; then abschalten() and a
    reload, and a whole run without the server. Returns the titles of the second run."""
    im_browser.ganzer_lauf(im_browser.BrowserHand(b, f"{name}-online", bilder), origin)
    warte_auf_fassung(b, fassung, origin)
    abschalten()
    titel = im_browser.ganzer_lauf(NeuLadenHand(b, f"{name}-offline", bilder), origin)
    if not zustand(b)["gesteuert"]:
        raise Fehler("the reloaded page is not the worker's")
    return titel


# --- the tests ----------------------------------------------------------------------------------

def pruefe_ordner(site):
    """The manifest, its icons and the page's links; the worker names every file of the folder
    with its hash, and the build's hash follows the files."""
    with open(os.path.join(site, "manifest.webmanifest"), encoding="utf-8") as f:
        m = json.load(f)
    soll = {"name": "Grundlagen des Webdesigns", "short_name": "Webdesign-Quiz", "lang": "de", "start_url": "./",
            "scope": "./", "display": "standalone", "theme_color": "#000080", "background_color": "#ffffff"}
    falsch = {k: m.get(k) for k, v in soll.items() if m.get(k) != v}
    if falsch:
        raise Fehler(f"the manifest has {falsch}, expected {soll}")
    groessen = set()
    for icon in m["icons"]:
        with open(os.path.join(site, icon["src"]), "rb") as f:
            breite, hoehe, bpp, zeilen = png.lesen(f.read())
        if icon["sizes"] != f"{breite}x{hoehe}" or icon["type"] != "image/png":
            raise Fehler(f"{icon['src']} is a {breite}x{hoehe} PNG, the manifest says {icon}")
        groessen.add((breite, icon["purpose"]))
        if icon["purpose"] == "maskable":
            pruefe_maskierbar(icon["src"], breite, bpp, zeilen)
    if not {(192, "any"), (512, "any"), (512, "maskable")} <= groessen:
        raise Fehler(f"icons (size, purpose): {sorted(groessen)}; expected 192 and 512, and a maskable 512")
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        seite_ = f.read()
    for teil in ('<link rel="manifest" href="manifest.webmanifest">', '<meta name="theme-color" content="#000080">',
                 '<link rel="apple-touch-icon" href="programm-voll-180.png">',
                 '<meta name="apple-mobile-web-app-title" content="Webdesign-Quiz">'):
        if teil not in seite_:
            raise Fehler(f"the page lacks {teil}")
    with open(os.path.join(site, "programm-voll-180.png"), "rb") as f:
        breite, _, bpp, zeilen = png.lesen(f.read())
    if breite != 180 or (bpp == 4 and any(z[3::4] != b"\xff" * breite for z in zeilen)):
        raise Fehler("the iPad's icon is not 180 pixels square and opaque")

    fassung = Fassung(site)
    dateien = {n for n in os.listdir(site)
               if not n.endswith((".br", ".gz")) and n not in ("Caddyfile", "offline.js")}
    if set(fassung.dateien) != dateien:
        raise Fehler(f"the worker keeps {sorted(fassung.dateien)}, the folder has {sorted(dateien)}")
    anders = [n for n, h in fassung.dateien.items() if sha256(os.path.join(site, n)) != h]
    if anders or not re.fullmatch(r"[0-9a-f]{16}", fassung.hash):
        raise Fehler(f"the worker's hashes of {anders} are not the files'; build {fassung.hash!r}")
    with tempfile.TemporaryDirectory(prefix="quiz-fassung-") as tmp:
        gleich = neue_fassung(site, os.path.join(tmp, "gleich"), [])
        neu = neue_fassung(site, os.path.join(tmp, "neu"), ["index.html"])
    if gleich.hash != fassung.hash or neu.hash == fassung.hash:
        raise Fehler(f"the build's hash: {fassung.hash}, written anew {gleich.hash}, "
                     f"one byte of the page changed {neu.hash}")
    print(f"     build {fassung.hash}: {len(fassung.dateien)} files; one byte of the page changed: {neu.hash}")


def pruefe_maskierbar(name, seite_, bpp, zeilen):
    """A maskable icon: opaque navy wherever a system's shape may cut it, the picture inside the
    middle circle (80 % of the side) that every shape keeps."""
    mitte, radius = (seite_ - 1) / 2, 0.4 * seite_
    draussen = innen = 0
    for y, z in enumerate(zeilen):
        for x in range(seite_):
            p = tuple(z[x * bpp:x * bpp + 3]), (z[x * bpp + 3] if bpp == 4 else 255)
            navy = p == (NAVY, 255)
            if (x - mitte) ** 2 + (y - mitte) ** 2 > radius ** 2:
                draussen += not navy
            else:
                innen += not navy
    if draussen or innen < seite_ * seite_ // 4:
        raise Fehler(f"{name}: {draussen} pixels outside the middle circle are not opaque navy; "
                     f"{innen} inside it show the icon")


def installierbar(u):
    """Chromium's own check finds the folder installable, and its manifest without errors."""
    with im_unterordner(u.site) as (origin, _, _), browser.chromium("de-DE") as b:
        besuchen(b, origin + "/index.html")
        warte_auf_fassung(b, Fassung(u.site), origin)
        fehler = b.cdp("Page.getInstallabilityErrors")
        manifest = b.cdp("Page.getAppManifest")
        print(f"     Page.getInstallabilityErrors: {json.dumps(fehler)}")
        print(f"     Page.getAppManifest: url {manifest['url']}, errors {manifest['errors']}, "
              f"start_url {manifest['manifest']['startUrl']}, scope {manifest['manifest']['scope']}")
        if fehler != {"installabilityErrors": []} or manifest["errors"]:
            raise Fehler(f"not installable: {fehler}; the manifest's errors: {manifest['errors']}")
        if (manifest["manifest"]["startUrl"], manifest["manifest"]["scope"]) != (origin + "/", origin + "/"):
            raise Fehler(f"the app starts at {manifest['manifest']['startUrl']} with the scope "
                         f"{manifest['manifest']['scope']}, not the folder {origin}/")


def offline_chromium(u):
    """Chromium: the offline reload's whole run; then the folder's address, as the installed app
    opens it, offline too. Every file the page got came from the worker."""
    fassung = Fassung(u.site)
    with browser.chromium("de-DE") as b, contextlib.ExitStack() as server:
        origin, _, _ = server.enter_context(im_unterordner(u.site))

        def abschalten():
            server.close()
            b.cdp("Network.enable")
            b.cdp("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)
            log_leeren(b)
        titel = offline_lauf(b, origin, fassung, u.bilder, "app-chromium", abschalten)
        pruefe_besuch(b, origin, [fassung], fassung)
        if not b.skript("return navigator.onLine === false;"):
            raise Fehler("the browser does not take itself for offline")
        besuchen(b, origin + "/")
        pruefe_besuch(b, origin, [fassung], fassung)
        return titel, b.meldungen()


# Paths named like the properties every object has: not the folder's files.
FREMDE_NAMEN = ["constructor", "toString", "__proto__", "hasOwnProperty"]


def fremde_namen(u):
    """Chromium: under the worker, a path that is none of the build's files reaches the server,
    which answers it (404), though it is named like a property of any object."""
    fassung = Fassung(u.site)
    with browser.chromium("de-DE") as b, im_unterordner(u.site) as (origin, _, _):
        besuchen(b, origin + "/index.html")
        warte_auf_fassung(b, fassung, origin)
        besuchen(b, origin + "/index.html")
        if not zustand(b)["gesteuert"]:
            raise Fehler("the page visited again is not the worker's")
        b.skript("window.testFremd = null; Promise.all(arguments[0].map((n) => fetch(n).then((a) => a.status,"
                 " (f) => String(f)))).then((s) => window.testFremd = s);", FREMDE_NAMEN)
        antworten = warte(lambda: b.skript("return window.testFremd;"), 10, "the answers to the strange paths")
        print(f"     under the worker: {dict(zip(FREMDE_NAMEN, antworten))}")
        if antworten != [404] * len(FREMDE_NAMEN):
            raise Fehler(f"under the worker, paths that are no file of the build: {dict(zip(FREMDE_NAMEN, antworten))}")


def andere_skala(u):
    """Chromium: a visit at another pixel ratio (another scale of the emblem and the start
    window's picture) keeps the worker it has: the browser is not made to install the same build
    again at another address, and the page is the worker's, with the files of its scale."""
    fassung = Fassung(u.site)
    with browser.chromium("de-DE") as b, im_unterordner(u.site) as (origin, anfragen, _):
        besuchen(b, origin + "/index.html")
        warte_auf_fassung(b, fassung, origin)
        adresse = zustand(b)["adresse"]
        b.groesse(1280, 800, 2, False)
        anfragen.clear()
        log_leeren(b)
        besuchen(b, origin + "/index.html")
        # The browser asks the server for the worker at every visit: for the one it has, whether it
        # changed; the page, once it runs, would ask for one at its scale's address.
        worker = warte(lambda: [a for a in anfragen if a.split("?")[0].endswith("/offline.js")], 30,
                       "the browser's look for a new worker")
        warte(lambda: laeuft(b) and zustand(b)["gesteuert"], 30, "the page at a pixel ratio of 2, run by the worker")
        if any(a != worker[0] for a in worker) or not adresse.endswith(worker[0].rsplit("/", 1)[-1]):
            raise Fehler(f"at a pixel ratio of 2 the page asked for the worker {worker}, the one it has is {adresse}")
        z = zustand(b)
        if z["adresse"] != adresse or z["neu"] or z["wartend"] or not z["gesteuert"]:
            raise Fehler(f"at a pixel ratio of 2 the worker is {z}, was {adresse}")
        geladen = {name for name, _, _ in pruefe_besuch(b, origin, [fassung], fassung, vom_worker=False)}
        if not {"emblem-200.rcc", "start-200.webp"} <= geladen:
            raise Fehler(f"at a pixel ratio of 2 the page loaded {sorted(geladen)}")
        print(f"     the worker {adresse.rsplit('/', 1)[-1]} kept at a pixel ratio of 2: {worker[0].rsplit('/', 1)[-1]}")


def neue_fassung_kommt_an(u):
    """A new build copied over the old one. Halfway (the page and the worker new, a script still
    old) the browser does not take it: the pupils keep the old build. Whole, the next visit still
    runs the old build and fetches the new one beside it, the visit after runs the new one, every
    file from the worker, and asks the server for nothing but the worker. At every visit, each
    file the page got is of one build."""
    alt = Fassung(u.site)
    with tempfile.TemporaryDirectory(prefix="quiz-fassungen-") as tmp:
        neu = neue_fassung(u.site, os.path.join(tmp, "neu"), ["index.html", "zugang.js"])
        halb = os.path.join(tmp, "halb")
        shutil.copytree(u.site, halb)
        for name in ("index.html", "offline.js"):
            shutil.copy(os.path.join(neu.ordner, name), halb)
        beide = [alt, neu]
        with im_unterordner(u.site) as (origin, anfragen, server), browser.chromium("de-DE") as b:
            def besuch(nummer, soll):
                log_leeren(b)
                vorher = len(anfragen)
                besuchen(b, origin + "/index.html")
                pruefe_besuch(b, origin, beide, soll, vom_worker=nummer > 1)
                print(f"     visit {nummer}: every file of build {soll.hash}"
                      + (", from the worker" if nummer > 1 else ""))
                return vorher

            besuch(1, alt)
            warte_auf_fassung(b, alt, origin)
            server.wechseln(halb)
            # The browser looks for a new worker after the visit: the new one must give up on the
            # old script. The page follows it from its start.
            haken = b.cdp("Page.addScriptToEvaluateOnNewDocument", source=NEUER_WORKER)["identifier"]
            vorher = besuch(2, alt)
            b.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=haken)
            warte(lambda: any(a.startswith(f"{UNTERORDNER}/offline.js") for a in anfragen[vorher:]), 60,
                  "the browser's check for a new worker")
            try:
                ende = warte(lambda: b.skript("return window.testNeu.find((z) => z !== 'installing');"), 30,
                             "the new worker's installation to end")
            except Fehler:
                raise Fehler(f"no end of the new worker's installation seen: {b.skript('return window.testNeu;')}, "
                             f"the worker now {zustand(b)}")
            if ende != "redundant":
                raise Fehler(f"the halfway copied build was taken: its worker is {ende}")
            warte_auf_fassung(b, alt, origin, 5)
            print("     halfway copied: the new build is not taken, the old one stays")
            server.wechseln(neu.ordner)
            besuch(3, alt)
            warte_auf_fassung(b, neu, origin)
            print(f"     the new build {neu.hash} took over, the old one's store is gone")
            vorher = besuch(4, neu)
            # Asked after the page has loaded: what the page itself asked for came before it.
            warte(lambda: any(a.startswith(f"{UNTERORDNER}/offline.js?") for a in anfragen[vorher:]), 60,
                  "the browser's check for a new worker")
            if any(not a.startswith(f"{UNTERORDNER}/offline.js?") for a in anfragen[vorher:]):
                raise Fehler(f"at the visit after, the server was asked for {anfragen[vorher:]}")
            print(f"     visit 4: the server asked for {anfragen[vorher:]} alone")


@contextlib.contextmanager
def zwei_seiten_und_neue_fassung(u):
    """Two pages of the old build open in two tabs, then a new build on the server and the first
    page visited again: it runs the old build, the browser finds the new one, and the page asks it
    to take over once it is installed. Yields the browser, the origin, the new build and the two
    tabs."""
    alt = Fassung(u.site)
    with tempfile.TemporaryDirectory(prefix="quiz-fassungen-") as tmp:
        neu = neue_fassung(u.site, os.path.join(tmp, "neu"), ["index.html", "zugang.js"])
        with im_unterordner(u.site) as (origin, _, server), browser.chromium("de-DE") as b:
            besuchen(b, origin + "/index.html")
            warte_auf_fassung(b, alt, origin)
            erste = b.t.current_window_handle
            b.t.switch_to.new_window("tab")
            besuchen(b, origin + "/index.html")
            zweite = b.t.current_window_handle
            server.wechseln(neu.ordner)
            b.t.switch_to.window(erste)
            besuchen(b, origin + "/index.html")
            yield b, origin, neu, erste, zweite


# Counts the documents loaded in the tab (its session storage outlives a reload).
LADUNGEN = "sessionStorage.setItem('testLadungen', String(Number(sessionStorage.getItem('testLadungen')) + 1));"


def zwei_seiten(u):
    """A new build found while two pages of the quiz are open waits: the other page may still be
    loading the files of the build it began with. Once that page is closed, the next visit lets
    the new build take over."""
    with zwei_seiten_und_neue_fassung(u) as (b, origin, neu, erste, zweite):
        def gesehen():
            z = zustand(b)
            return z if z.get("wartend") == "installed" or z.get("vorraete") == [neu.vorrat(origin)] else None
        z = warte(gesehen, 60, "the new build's worker, installed")
        if z.get("wartend") != "installed":
            raise Fehler(f"with two pages of the quiz open the new build took over at once: the worker is {z}")
        # Had it taken over, its old build's worker would be gone within a moment (as below).
        ende = time.monotonic() + 5
        while time.monotonic() < ende:
            z = zustand(b)
            if z.get("wartend") != "installed" or z.get("aktiv") != "activated":
                raise Fehler(f"with two pages of the quiz open the new build took over: the worker is {z}")
            time.sleep(0.2)
        b.t.switch_to.window(zweite)
        b.t.close()
        b.t.switch_to.window(erste)
        # The page loads once: the new build takes over once the program runs, not before (when
        # the page would load anew, the program downloaded and compiled twice).
        b.cdp("Page.addScriptToEvaluateOnNewDocument", source=LADUNGEN)
        besuchen(b, origin + "/index.html")
        warte_auf_fassung(b, neu, origin, 30)
        besuchen(b, b.t.current_url) if not laeuft(b) else None
        ladungen = b.skript("return Number(sessionStorage.getItem('testLadungen'));")
        if ladungen != 1:
            raise Fehler(f"the visit that let the new build take over loaded the page {ladungen} times, expected once")
        print(f"     with two pages open the new build {neu.hash} waited; with one it took over, the page loaded once")


def waehrend_des_ladens(u):
    """A new build that takes over while a page is still loading (let by another page) makes that
    page load anew, all of it from the new build: no page runs of two builds."""
    with zwei_seiten_und_neue_fassung(u) as (b, origin, neu, erste, zweite):
        # The second page keeps the new build waiting (zwei_seiten).
        warte(lambda: zustand(b).get("wartend") == "installed", 60, "the new build's worker, installed")
        # A third page loads in a new tab, from the old build's worker, which the two pages keep
        # in use; its script holds the page's program back till a new build has taken over.
        # Once the two are closed and the page waits, it asks the new build to take over, which
        # it may now. (Asked while the old worker still answers the page, Chromium now and then
        # kept the new build waiting for good.)
        b.t.switch_to.new_window("tab")
        dritte = b.t.current_window_handle
        b.cdp("Page.addScriptToEvaluateOnNewDocument", source=js_beim_laden("sofort-uebernehmen"))
        b.laden(origin + "/index.html")
        for tab in (erste, zweite):
            b.t.switch_to.window(tab)
            b.t.close()
        b.t.switch_to.window(dritte)
        warte(lambda: b.skript("return testBereit();"), 60, "the page to have what it asked for, and wait")
        b.skript("navigator.serviceWorker.getRegistration().then((r) => r.waiting.postMessage('uebernehmen'));")
        warte(lambda: b.skript("return sessionStorage.getItem('testUebernommen');"), 30,
              "the new build to take over")
        warte(lambda: laeuft(b), 90, "the quiz to run")
        ladungen = b.skript("return Number(sessionStorage.getItem('testLadungen'));")
        if ladungen != 2:
            raise Fehler(f"the new build took over while the page loaded, and the page loaded {ladungen} times, "
                         f"not once more")
        # Loaded anew after the new build took over: the page is its worker's, every file of it.
        warte_auf_fassung(b, neu, origin, 30)
        if not zustand(b)["gesteuert"]:
            raise Fehler("the page loaded anew is not the new build's worker's")
        print(f"     the new build {neu.hash} took over while the page loaded: the page loaded anew from it")


def offline_firefox(u):
    """Firefox: its worker on 127.0.0.1; the offline reload's whole run."""
    fassung = Fassung(u.site)
    with browser.firefox("de-DE") as b, contextlib.ExitStack() as server:
        origin, _, _ = server.enter_context(im_unterordner(u.site))
        return offline_lauf(b, origin, fassung, u.bilder, "app-firefox", server.close), []


def offline_webkit(u):
    fassung = Fassung(u.site)
    with browser.webkit("de-DE") as b, contextlib.ExitStack() as server:
        origin, _, _ = server.enter_context(im_unterordner(u.site))
        return offline_lauf(b, origin, fassung, u.bilder, "app-webkit", server.close), []


def ohne_worker(u):
    """Where browsers allow no worker the page is as it was: over plain HTTP from another
    machine (a host name that Chromium alone resolves to this one) the quiz runs, and from a file,
    where browsers run no module, the page says what helps; neither mentions the worker, on the
    page or in the console."""
    with im_unterordner(u.site) as (origin, anfragen, _):
        port = origin.split(":")[2].split("/")[0]
        with seite.chromium(schalter=["--host-resolver-rules=MAP schule.test 127.0.0.1"]) as t:
            b = browser.Chromium(t)
            besuchen(b, f"http://schule.test:{port}{UNTERORDNER}/index.html")
            lage = b.skript("return [isSecureContext, 'serviceWorker' in navigator, "
                            "document.getElementById('fehler').hidden];")
            if lage != [False, False, True]:
                raise Fehler(f"over plain HTTP (secure context, worker, error hidden): {lage}")
            meldungen = [m for m in b.t.get_log("browser")
                         if m["level"] == "SEVERE" or re.search("worker|offline", m["message"], re.IGNORECASE)]
            if meldungen:
                raise Fehler(f"over plain HTTP the console says: {meldungen}")
    # From a file no module runs: the page says so without them, after a moment.
    with browser.chromium("de-DE") as b:
        b.laden("file://" + os.path.abspath(u.site) + "/index.html")
        text = warte(lambda: b.skript(
            "const s = document.getElementById('ohne-skript');"
            "return s && getComputedStyle(s).visibility === 'visible' && s.innerText;"), 20,
            "the page opened as a file to say that the quiz cannot run")
        meldungen = b.t.get_log("browser")
        print(f"     from a file the page says: {text!r}; the console: {[m['message'] for m in meldungen]}")
        if not text.startswith("Das Quiz kann hier nicht laufen") or "als Datei geöffnet" not in text \
                or re.search("worker|offline", text + json.dumps(meldungen), re.IGNORECASE):
            raise Fehler(f"from a file the page says {text!r}, the console {meldungen}")


class Umgebung:
    def __init__(self, site, bilder):
        self.site, self.bilder = site, bilder


TEILE = {
    "ordner": ("the folder: manifest, icons, the page's links, the worker's files and hashes",
               lambda u: pruefe_ordner(u.site)),
    "installierbar": ("Chromium: installable (Page.getInstallabilityErrors)", installierbar),
    "offline": ("Chromium: whole run online, then a reload and a whole run offline", offline_chromium),
    "neue-fassung": ("Chromium: a new build reaches the pupils, never mixed with the old one",
                     neue_fassung_kommt_an),
    "fremde-namen": ("Chromium: under the worker, paths named like an object's properties reach the server",
                     fremde_namen),
    "firefox": ("Firefox: whole run online, then a reload and a whole run offline", offline_firefox),
    "webkit": ("WebKit: whole run online, then a reload and a whole run offline", offline_webkit),
    "zwei-seiten": ("Chromium: a new build waits while two pages of the quiz are open", zwei_seiten),
    "beim-laden": ("Chromium: a new build taking over while the page loads makes it load anew", waehrend_des_ladens),
    "andere-skala": ("Chromium: a visit at another pixel ratio keeps the worker it has", andere_skala),
    "ohne-worker": ("Chromium: plain HTTP from another machine, and a file: as before", ohne_worker),
}


def main(argv):
    a = teile.befehlszeile(argv, __doc__, TEILE)
    brauche("cmake")
    fehler = teile.ausfuehren(TEILE, lambda: contextlib.nullcontext(Umgebung(os.path.abspath(a.site), a.bilder)), a)
    if not a.teil:
        print(f"als_app: {'all passed' if not fehler else f'{fehler} failed'}")
    return 1 if fehler else 0


if __name__ == "__main__":
    befehl(main, "als_app")
