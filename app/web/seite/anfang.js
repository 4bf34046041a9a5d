// What the page needs before all else: the picture of the start window (which the page's head
// has asked for already) and, as soon as this runs, the program's .wasm (compiled as it comes,
// where the server names its type), then the rest of the program and the emblem's pictures for
// this screen. Everything the page knows of the build comes from the attributes of <html>
// (index.html, written by the build).

const seite = document.documentElement;

// The program: its .js and .wasm, and the size and SHA-256 of the page's own files as the
// build wrote them ("name:bytes:sha256 …"), which tell a damaged file from one that this browser
// cannot run (fehler.js).
export const PROGRAMM = seite.dataset.programm;
export const DATEIEN = new Map(seite.dataset.dateien.split(" ").filter(Boolean).map((eintrag) => {
  const [name, bytes, sha256] = eintrag.split(":");
  return [name, {bytes: Number(bytes), sha256}];
}));

// The emblem's pictures (and the start window's) for this screen alone: those of the smallest
// scale at least the screen's, or of the largest; another scale, after a zoom, the program
// draws from these. A program without the emblem (the benchmark's bare window) has none.
const skala = (skalen, faktor) => skalen.find((s) => s >= Math.round(faktor * 100)) ?? skalen[skalen.length - 1];
export const emblemSkalen = seite.dataset.emblemSkalen.split(" ").filter(Boolean).map(Number);
export const emblemSkala = emblemSkalen.length ? skala(emblemSkalen, devicePixelRatio) : null;
export const emblemDatei = emblemSkala ? "emblem-" + emblemSkala + ".rcc" : null;
// The emblem's pictures are a Qt resource file, which begins with "qres".
export const istQtRessource = (daten) => new TextDecoder().decode(new Uint8Array(daten).slice(0, 4)) === "qres";

// Marks a moment for the benchmark (bench/web/lighthouse.py) once the browser has drawn two
// frames more: what the page changed is then on the screen.
export const gemalt = (name) => requestAnimationFrame(() => requestAnimationFrame(() => performance.mark(name)));

// The start window as the program draws it, photographed at build time at these scales
// (startbild.py): its frame on the desktop [x, y, width, height] and its button, in CSS pixels;
// null for a program that has none. The program draws at the screen's pixels, however the page
// is scaled: on a phone narrower than the window the page is shown scaled down to its width at
// least (buehne.js), and the program's pixels are fewer. The picture is the one for the screen's
// pixel ratio all the same, which the page asks for before this runs (index.html: a preload for
// each ratio; a picture for the phone's fewer pixels would have to wait for this module). There
// it is drawn scaled down, as a picture at another scale than the program's would be.
const START = JSON.parse(seite.dataset.start);
export const start = START && (() => {
  const wirksam = devicePixelRatio * Math.min(1, innerWidth / START.rahmen[2]);
  const s = skala(START.skalen, devicePixelRatio);
  return {...START, skala: s, wirksam, bild: "start-" + s + ".webp", knopf: "start-knopf-" + s + ".webp"};
})();

// The picture and the .wasm side by side, the rest once the picture is there: on a phone's line
// every request waits a long round trip before its first byte, and the .wasm, the longest to
// come, would otherwise begin one round trip later than the page's first look (as the page's
// scripts cannot run before their own files have come). The picture then shares the line with
// the .wasm alone.
let bildDa = Promise.resolve();
if (start) {
  const bild = document.getElementById("startbild");
  bildDa = new Promise((fertig) => {
    bild.addEventListener("load", fertig, {once: true});
    bild.addEventListener("error", fertig, {once: true});
  });
  bild.src = start.bild;
  // For the benchmark (bench/web/lighthouse.py): when the start window is first whole on the
  // screen, its picture shown (the page shows it as soon as it has come).
  bild.decode().then(() => gemalt("quiz:startfenster"), () => {});
  document.getElementById("startknopf").src = start.knopf;
  const [x, y, b, h] = START.rahmen;
  seite.classList.add("vorschau");
  // Where the program will put the window: at its place, moved into the desktop as far as it
  // must, its top left inside where the desktop is smaller than it (screens/fenster.cpp).
  seite.style.setProperty("--start-links", `max(0px, min(${x}px, 100% - ${b}px))`);
  seite.style.setProperty("--start-oben", `max(0px, min(${y}px, 100% - ${h}px))`);
  // The pictures cover the device pixels that the window (and its button) cover in part too,
  // the edges drawn into them as the program draws them; they stand on the screen's pixels, as
  // the canvas does.
  const f = start.skala / 100;
  const {fenster: [l, o, r, u], knopf: [kl, ko, kr, ku]} = START.pixel[start.skala];
  const groessen = {"start-x": x, "start-y": y, "start-breite": b, "start-hoehe": h,
                    "bild-dx": l / f - x, "bild-dy": o / f - y, "bild-breite": (r - l) / f, "bild-hoehe": (u - o) / f,
                    "knopf-dx": (kl - l) / f, "knopf-dy": (ko - o) / f, "knopf-breite": (kr - kl) / f,
                    "knopf-hoehe": (ku - ko) / f, "geraetepixel": 1 / start.wirksam};
  for (const [name, wert] of Object.entries(groessen))
    seite.style.setProperty("--" + name, wert + "px");
}

// The program's bytes received so far, counted as they come (the page's bar: the event
// "empfangen" on ladestand, and "angekommen" once all have come); the .wasm's size is the build's, which the server may not send
// (compressed on the fly).
export const ladestand = Object.assign(new EventTarget(), {empfangen: 0, bytes: DATEIEN.get(PROGRAMM + ".wasm")?.bytes ?? 0});
function zaehlen(antwort) {
  if (!antwort.ok || !antwort.body || typeof TransformStream === "undefined")
    return antwort;
  const zaehler = new TransformStream({transform: (stueck, weiter) => {
    ladestand.empfangen += stueck.byteLength;
    ladestand.dispatchEvent(new Event("empfangen"));
    weiter.enqueue(stueck);
  }, flush: () => {
    ladestand.dispatchEvent(new Event("angekommen"));
  }});
  return new Response(antwort.body.pipeThrough(zaehler),
                      {status: antwort.status, statusText: antwort.statusText, headers: antwort.headers});
}

// The .wasm that the server did not give: the page's diagnosis asks for the file again
// (fehler.js: ladefehler).
function erhalten(antwort) {
  if (!antwort.ok)
    throw Object.assign(new Error(`${antwort.status} ${antwort.statusText}`), {datei: PROGRAMM + ".wasm"});
  return antwort;
}
// Compiled while it comes where the server names its type; otherwise once it has come.
async function uebersetzen(antwort) {
  if (WebAssembly.compileStreaming && antwort.headers.get("Content-Type") === "application/wasm")
    return WebAssembly.compileStreaming(antwort);
  return WebAssembly.compile(await antwort.arrayBuffer());
}

// The program's parts: the compiled .wasm, at once; once the picture is there, the runtime's
// module (the factory of the program's instance) and the emblem's pictures (a Response, or
// null). Each a
// promise; none is taken up before the page starts the program (programm.js), and a browser
// without WebAssembly asks for none of them.
const mitWasm = typeof WebAssembly === "object";
export const wasm = mitWasm ? fetch(PROGRAMM + ".wasm").then(erhalten).then(zaehlen).then(uebersetzen) : null;
export const laufzeit = mitWasm ? bildDa.then(() => import(`./${PROGRAMM}.js`)) : null;
export const emblem = mitWasm && emblemDatei ? bildDa.then(() => fetch(emblemDatei)) : null;
for (const teil of [wasm, laufzeit, emblem])
  teil?.catch(() => {}); // said once the page starts the program
