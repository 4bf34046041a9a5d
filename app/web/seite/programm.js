// Starts the program in the page's canvas: the runtime that the build wrote beside the .wasm
// (an ES module whose default export makes the program's instance), with the .wasm compiled
// while the page loaded (anfang.js). Qt's own loader would run the runtime through eval, which
// the page's security policy does not allow; this is the part of it that the quiz needs.

import {PROGRAMM, emblem, emblemDatei, istQtRessource, laufzeit, wasm} from "./anfang.js";

let programm = null;
// The running program's module (its exported functions: the accessibility bridge, Qt's
// resizing), or null before it runs.
export const laufendesProgramm = () => programm;

function webglDa() {
  try {
    const c = document.createElement("canvas");
    return !!(window.WebGLRenderingContext && (c.getContext("webgl") || c.getContext("experimental-webgl")));
  } catch {
    return false;
  }
}

// The emblem's pictures as the program reads them at its start (plattform_web.cpp): a Qt
// resource file; none for a program without the emblem.
async function emblemBytes() {
  const antwort = await emblem;
  if (!antwort)
    return new ArrayBuffer(0);
  const daten = antwort.ok ? await antwort.arrayBuffer() : null;
  if (!daten || !istQtRessource(daten))
    throw new Error("not the emblem's pictures");
  return daten;
}

// Starts the program. stand is the run that the page kept for it (lernplattform.js). What
// happens is told to bericht: imBrowserFehlt(was) the browser lacks what the program needs
// ("webassembly", "webgl"); fehlt(datei, was) a file that did not load as a file of the program;
// fehler(grund) the program did not load or start; laeuft() it runs, just before its main;
// abgestuerzt(grund) it stopped with a fault.
export async function programmStarten(canvas, stand, bericht) {
  if (typeof WebAssembly !== "object")
    return bericht.imBrowserFehlt("webassembly");
  if (!webglDa())
    return bericht.imBrowserFehlt("webgl");
  let erzeugen, modul, bilder;
  try {
    bilder = await emblemBytes();
  } catch {
    return bericht.fehlt(emblemDatei, "der Bilder des Quiz");
  }
  try {
    erzeugen = (await laufzeit).default;
  } catch {
    return bericht.fehlt(PROGRAMM + ".js", "des Programms");
  }
  try {
    modul = await wasm;
  } catch (f) {
    return bericht.fehler(f);
  }
  erzeugen({
    instantiateWasm(importe, fertig) {
      WebAssembly.instantiate(modul, importe).then((instanz) => fertig(instanz, modul), bericht.fehler);
      return {};
    },
    locateFile: (name) => name,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [(m) => {
      programm = m;
      m.qtContainerElements = [canvas];
      m.qtFontDpi = 96;
    }],
    setStatus: (text) => text.startsWith("Running") && bericht.laeuft(),
    onAbort: (text) => bericht.abgestuerzt(text),
    // A clean exit (the quiz's end) keeps the page as it is.
    quit: (code, grund) => code !== 0 && grund?.name !== "ExitStatus" && bericht.abgestuerzt(String(grund)),
    // Read by the program as it starts (plattform_web.cpp).
    quizEmblem: bilder,
    quizStand: stand,
  }).catch(bericht.fehler);
}
