"use strict";
// The quiz without a network: a service worker that keeps every file the page needs in the
// browser, so that a page reloaded while the school's Wi-Fi is down starts the quiz all the same.
// The build writes it into the folder (offline.cmake): FASSUNG is a hash of the build's files,
// DATEIEN each file's SHA-256. A new build is a new worker, which the browser finds when the page
// is visited again.
//
// Every answer comes from the store of one build, filled when the worker is installed, each file
// checked against its hash: a file that is not the build's (a folder copied halfway) fails the
// installation, and the pupils keep the build they had; a page is never made of two. Of the
// files made per scale (the emblem's, the pictures of the start window) the store keeps those
// of the screen's scale at the first visit, named in the worker's address
// (offline.js?emblem=100&start=100), and those of another once they are asked for.
const FASSUNG = "@FASSUNG@";
const DATEIEN = {@DATEIEN@};

const ordner = registration.scope;
// One store per folder and build: a school's server may hold the quiz in more than one folder.
const VORRAT = "webdesign-quiz " + ordner + " " + FASSUNG;
const skalen = new URL(location.href).searchParams;
// A file of one scale: its kind (the parameter naming the scale kept) and its scale.
const SKALIERT = /^(?:(emblem)-|(start)-(?:knopf-)?)(\d+)\.(?:rcc|webp)$/;
const skaliert = (name) => {
  const m = SKALIERT.exec(name);
  return m && {art: m[1] || m[2], skala: m[3]};
};
// That file at the scale kept.
const behalten = (name) => {
  const s = skaliert(name);
  return s ? name.replace(/\d+/, skalen.get(s.art)) : name;
};
const noetig = Object.keys(DATEIEN).filter((name) => behalten(name) === name);
const adresse = (name) => new URL(name, ordner).href;

const hex = (puffer) => Array.from(new Uint8Array(puffer), (b) => b.toString(16).padStart(2, "0")).join("");

// A file of this build: from the browser's own cache where it holds this build's (the visit that
// installs the worker has just loaded most of them), else from the server.
async function holen(name) {
  for (const cache of ["force-cache", "reload"]) {
    const antwort = await fetch(adresse(name), {cache});
    if (!antwort.ok)
      continue;
    const daten = await antwort.arrayBuffer();
    if (hex(await crypto.subtle.digest("SHA-256", daten)) === DATEIEN[name]) {
      const kopf = new Headers();
      if (antwort.headers.has("Content-Type"))
        kopf.set("Content-Type", antwort.headers.get("Content-Type"));
      return new Response(daten, {headers: kopf});
    }
  }
  throw new Error(`${name} on the server is not that of build ${FASSUNG}`);
}

self.addEventListener("install", (e) => e.waitUntil((async () => {
  const antworten = await Promise.all(noetig.map(holen)); // all of them, or the worker fails
  const vorrat = await caches.open(VORRAT);
  await Promise.all(noetig.map((name, i) => vorrat.put(adresse(name), antworten[i])));
})()));

// Stores of this folder's older builds go.
self.addEventListener("activate", (e) => e.waitUntil((async () => {
  const namen = await caches.keys();
  const alt = namen.filter((n) => n.startsWith("webdesign-quiz " + ordner + " ") && n !== VORRAT);
  await Promise.all(alt.map((n) => caches.delete(n)));
})()));

async function antwort(name) {
  const vorrat = await caches.open(VORRAT);
  const gespeichert = await vorrat.match(adresse(name));
  if (gespeichert)
    return gespeichert;
  // Not kept: a file of another scale (the page was zoomed). The server's, if it is this build's;
  // without a network the one kept (the program draws the emblem of any scale from it).
  try {
    const neu = await holen(name);
    await vorrat.put(adresse(name), neu.clone());
    return neu;
  } catch {
    const ersatz = behalten(name) !== name && await vorrat.match(adresse(behalten(name)));
    return ersatz || Response.error();
  }
}

self.addEventListener("fetch", (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== "GET" || !url.href.startsWith(ordner))
    return;
  // The folder's own address is the page.
  const name = url.pathname.slice(new URL(ordner).pathname.length) || "index.html";
  // The build's own files alone: a path named like a property every object has ("constructor")
  // is the server's to answer.
  if (Object.hasOwn(DATEIEN, name))
    e.respondWith(antwort(name));
});

// The page of an older build, once it has everything it needs, lets this build take over: the
// next visit starts it. Only if it is the only page of the quiz open: another one may still be
// loading the files of the build it began with.
self.addEventListener("message", (e) => {
  if (e.data !== "uebernehmen")
    return;
  e.waitUntil(clients.matchAll({type: "window", includeUncontrolled: true}).then((seiten) => {
    const hier = seiten.filter((s) => s.url.startsWith(ordner));
    if (hier.length === 1 && hier[0].id === e.source.id)
      return self.skipWaiting();
  }));
});
