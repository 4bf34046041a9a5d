// Why the quiz cannot run, with its cause and what helps: the browser lacks what the quiz needs;
// the server lacks a file or sends something else in its place; the network went while the quiz
// was loading. Only the first is the browser's to mend. The first cause found is the one said,
// and a page that has said why stays so.

import {DATEIEN, PROGRAMM, istQtRessource} from "./anfang.js";
import {zeige} from "./anzeige.js";

export const RAT = {
  browser: "Öffnen Sie die Seite in einem aktuellen Browser (Chrome, Edge, Firefox oder Safari), "
           + "oder nehmen Sie die Desktop-Version des Quiz.",
  server: "Die Dateien des Quiz müssen vollständig und unverändert auf dem Server liegen; wer ihn "
          + "betreut, kann sie aus dem Ordner des Quiz neu dorthin kopieren.",
  netz: "Laden Sie die Seite neu, sobald die Verbindung wieder steht.",
  neu: "Laden Sie die Seite neu.",
};
export const NETZ = "Die Verbindung zum Server ist abgebrochen, während das Quiz geladen wurde.";

let gemeldet = false;
// Whether the page has said why the quiz cannot run.
export const istGemeldet = () => gemeldet;

// Says [text, advice], or a promise of them; where working out the cause fails, the page still
// says that the quiz did not load.
export function fehler(meldung) {
  if (gemeldet)
    return;
  gemeldet = true;
  const ungeklaert = (f) => [`Das Quiz konnte nicht geladen werden (${f}).`, RAT.neu];
  Promise.resolve(meldung).catch(ungeklaert).then(([text, rat]) => {
    document.getElementById("fehlertext").textContent = text;
    document.getElementById("fehlerrat").textContent = rat;
    zeige("fehler");
  });
}

const hex = (puffer) => Array.from(new Uint8Array(puffer), (b) => b.toString(16).padStart(2, "0")).join("");

// What one of the quiz's files is on the server now, which did not load or was not what it
// should be: missing, refused, a web page in its place (a server's answer to any unknown path),
// damaged (not the build's size or SHA-256); or as it should be, when the network failed while
// it was loading, or the browser cannot run the program that is the build's, byte for byte. was
// names it in the sentence. Where the browser computes no hashes (outside HTTPS) the size alone.
export async function dateiFehler(datei, was = "einer Datei des Quiz") {
  let antwort, daten;
  try {
    antwort = await fetch(datei, {cache: "no-store"});
    daten = new Uint8Array(await antwort.arrayBuffer());
  } catch {
    return [NETZ, RAT.netz];
  }
  if (antwort.status === 404)
    return [`Eine Datei des Quiz (${datei}) fehlt auf dem Server.`, RAT.server];
  if (!antwort.ok)
    return [`Der Server gibt eine Datei des Quiz (${datei}) nicht heraus: ${antwort.status} ${antwort.statusText}`.trim()
            + ".", RAT.server];
  if (new TextDecoder().decode(daten.slice(0, 256)).trimStart().startsWith("<"))
    return [`Der Server hat statt ${was} (${datei}) eine Webseite geschickt.`, RAT.server];
  const beschaedigt = [`Die Datei ${datei} auf dem Server ist unvollständig oder beschädigt.`, RAT.server];
  const soll = DATEIEN.get(datei);
  if (soll) {
    if (daten.length !== soll.bytes)
      return beschaedigt;
    if (window.crypto && crypto.subtle && hex(await crypto.subtle.digest("SHA-256", daten)) !== soll.sha256)
      return beschaedigt;
    if (datei.endsWith(".wasm") && !WebAssembly.validate(daten))
      return ["Dieser Browser kann das Programm des Quiz nicht ausführen: ihm fehlt etwas, das es braucht.", RAT.browser];
    return [NETZ, RAT.netz];
  }
  if (datei.endsWith(".rcc") && !istQtRessource(daten))
    return beschaedigt;
  return [NETZ, RAT.netz];
}

// The first of these files that is not as it should be, or the network's failure where all are.
export async function ersterDateiFehler(dateien) {
  for (const datei of dateien) {
    const meldung = await dateiFehler(datei);
    if (meldung[0] !== NETZ)
      return meldung;
  }
  return [NETZ, RAT.netz];
}

// What the browser lacks that the program needs (programm.js names it).
export const IM_BROWSER_FEHLT = {
  webassembly: ["Dieser Browser kann kein WebAssembly ausführen.", RAT.browser],
  webgl: ["Dieser Browser kann kein WebGL zeichnen (oder es ist abgeschaltet).", RAT.browser],
};

// What stopped the program from loading: what fetching and compiling the program threw, or an
// answer that was no file (anfang.js: its datei).
export function ladefehler(f) {
  if (f && f.datei)
    return dateiFehler(f.datei, "des Programms");
  // Fetching throws a TypeError when the network fails, and compiling a CompileError when the
  // program does not compile: the file tells which.
  if (f instanceof TypeError || (f && f.name === "CompileError"))
    return dateiFehler(PROGRAMM + ".wasm", "des Programms");
  return [`Das Quiz konnte nicht geladen werden (${String(f)}).`, RAT.neu];
}
