// While the program loads: the bar that shows how much of it has come, and, where the build has
// a picture of the start window (startbild.py), that picture at the window's place on the desktop
// (anfang.js), with the window's counterpart for screen readers already in #zugang (index.html). A press of
// "Weiter >" on it (a click, a tap, Enter or Space, a screen reader's activation) shows the
// button held down and is handed to the program once its counterpart is there, once; the
// picture goes when the program has drawn the window that is then to be seen, which it tells
// the page (plattform_web.cpp: "quizgezeichnet", with the number of windows shown so far).

import {gemalt, ladestand, start} from "./anfang.js";
import {laufendesProgramm} from "./programm.js";

const balken = document.querySelector("#ladebalken > div");
const leiste = document.getElementById("ladebalken");
const zahl = document.getElementById("ladezahl");
const stand = document.getElementById("ladestand");

// --- the bar: the program's bytes received, then its preparation ----------------------------
const MB = (bytes) => (bytes / 1e6).toLocaleString("de-DE", {minimumFractionDigits: 1, maximumFractionDigits: 1});
// A screen reader hears the bar's value at most this often.
const ANSAGE_MS = 3000;
let angesagt = -Infinity;
let vorbereitet = false;
function zeigen() {
  const bytes = ladestand.empfangen;
  const ganz = ladestand.bytes;
  const bekannt = ganz > 0 && bytes <= ganz;
  const anteil = vorbereitet ? 1 : bekannt ? bytes / ganz : 0;
  balken.style.width = (anteil * 100).toFixed(1) + "%";
  const text = vorbereitet ? "" : bekannt ? `${MB(bytes)} von ${MB(ganz)} MB` : `${MB(bytes)} MB`;
  zahl.textContent = text;
  const jetzt = performance.now();
  if (jetzt - angesagt >= ANSAGE_MS || vorbereitet || anteil === 1) {
    angesagt = jetzt;
    if (bekannt || vorbereitet)
      leiste.setAttribute("aria-valuenow", Math.round(anteil * 100));
    else
      leiste.removeAttribute("aria-valuenow");
    leiste.setAttribute("aria-valuetext", text || stand.textContent);
  }
}
ladestand.addEventListener("empfangen", zeigen);
// All of it come: it is compiled and started.
ladestand.addEventListener("angekommen", () => ladeanzeige.uebersetzen());
zeigen();

// --- the picture of the start window -------------------------------------------------------
const knopfBild = document.getElementById("startknopf");
let gedrueckt = false; // "Weiter >" pressed on the picture
let weitergegeben = false; // and handed to the program
let knopfId = 0; // the program's start button, once its counterpart is there
let fertig = null; // what the page does when the program's window takes over
let programmLaeuft = false;
// For the benchmark (bench/web/lighthouse.py): from when a press of the start window's button
// is acted on (the program's counterpart is there); for a program without a picture (the bare
// window) that and the first look both once it runs (the picture's first look: anfang.js).

// The bar above the window where the page has room under it for neither, but above it; set
// anew whenever the desktop changes its size (buehne.js: ladeanzeige.platzGeaendert).
const laden = document.getElementById("laden");
const buehne = document.getElementById("buehne");
function balkenSetzen() {
  const fenster = document.getElementById("startfenster").getBoundingClientRect();
  const flaeche = buehne.getBoundingClientRect();
  const hoehe = laden.offsetHeight + 8;
  laden.classList.toggle("darueber", fenster.bottom + hoehe > flaeche.bottom && fenster.top - hoehe >= flaeche.top);
}
if (start)
  balkenSetzen();

function weitergeben() {
  const m = laufendesProgramm();
  if (!gedrueckt || weitergegeben || !knopfId || !m || !m.zugangHandeln)
    return;
  weitergegeben = true;
  m.zugangHandeln(knopfId, "vorab");
}

// The program's first counterpart: its start window's button. Handed the press after this
// report has returned to the program.
addEventListener("quizzugang", (e) => {
  if (knopfId || !start)
    return;
  const stand = JSON.parse(e.detail);
  const suchen = (k) => k.art === "knopf" ? k : (k.kinder || []).map(suchen).find(Boolean);
  const knopf = stand.fenster.length ? suchen(stand.fenster[0]) : null;
  if (knopf) {
    knopfId = knopf.id;
    performance.mark("quiz:bereit");
    setTimeout(weitergeben, 0);
  }
});

// The windows the program has drawn so far; a report may come before the page knows that the
// program runs, and counts once it does.
let gezeichnet = 0;
function uebergeben() {
  // The window to be seen: the start window, or the first question once pressed.
  if (!fertig || gezeichnet < (gedrueckt ? 2 : 1) || (gedrueckt && !weitergegeben))
    return;
  const f = fertig;
  fertig = null;
  f();
}
addEventListener("quizgezeichnet", (e) => {
  gezeichnet = Math.max(gezeichnet, Number(e.detail));
  uebergeben();
});

// How the page and the picture hand over to the program (start.js, buehne.js, zugang.js).
export const ladeanzeige = {
  // The program has come and is being compiled and started.
  uebersetzen() {
    if (vorbereitet)
      return;
    vorbereitet = true;
    stand.textContent = "Das Quiz wird vorbereitet …";
    zeigen();
  },
  // The program runs; fertig() shows it, at once or once it has drawn its window over the
  // picture.
  laeuft(weiter) {
    programmLaeuft = true;
    ladeanzeige.uebersetzen();
    if (!start) {
      gemalt("quiz:startfenster");
      gemalt("quiz:bereit");
      return weiter();
    }
    fertig = weiter;
    uebergeben();
  },
  // Whether a press goes to the picture rather than the program: until the picture goes.
  get vorab() {
    return !!start && !document.getElementById("vorschau").hidden && (fertig !== null || !programmLaeuft);
  },
  // The desktop has a new size: the bar stays where there is room for it.
  platzGeaendert() {
    if (start)
      balkenSetzen();
  },
  // "Weiter >" pressed on the picture: shown held down, handed on once, then nothing more.
  druecken() {
    if (gedrueckt)
      return;
    gedrueckt = true;
    knopfBild.hidden = false;
    weitergeben();
  },
};

// Enter or Space while the picture stands press its button, as they would the program's,
// which has the focus on it.
addEventListener("keydown", (e) => {
  if (!ladeanzeige.vorab || e.repeat || e.altKey || e.ctrlKey || e.metaKey || !["Enter", " "].includes(e.key))
    return;
  if (e.target.closest && e.target.closest("a, button, input, textarea, select, #fuss"))
    return;
  e.preventDefault();
  ladeanzeige.druecken();
});
