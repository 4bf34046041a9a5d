// The quiz's desktop on the page (#buehne in index.html): the canvas the program draws its
// windows into, with the screen readers' counterpart over it.
//
// Its size: the page above the notes under it (#fuss), and at least a window with its frame, as
// large as the program says its windows are (the event "quizfenstergroesse"), so that a window
// always stands whole on it, moved into it by the program; where the page is smaller (a laptop's
// page zoomed to 200 %), the page scrolls. On a phone too narrow or too low for a window, the page
// is laid out larger, just as large as a window and the notes need, and the browser shows it
// scaled to the screen (the viewport); the program then draws at the screen's own pixels, as many
// as the scaled page has, so text stays sharp. Scaled no further than to one of the screen's
// pixels per pixel of the program: what does not fit then is scrolled to.
//
// A finger: a tap goes to the program, as a touch of its own; a swipe scrolls the page and two
// fingers zoom it, as on any page, and the browser does both itself. The mouse wheel scrolls
// the page: nothing in the quiz scrolls.

import {start} from "./anfang.js";
import {laufendesProgramm} from "./programm.js";
import {ladeanzeige} from "./vorschau.js";

const seite = document.documentElement;
const canvas = document.getElementById("quiz");
const zugang = document.getElementById("zugang");
const fuss = document.getElementById("fuss");
const viewport = document.querySelector('meta[name="viewport"]');
// A window with its frame: [width, height], CSS pixels; before the program runs, the start
// window of the page's picture (anfang.js).
let fenster = start ? start.rahmen.slice(2) : null;

// The screen's size in CSS pixels at a scale of 1, however the page is scaled or zoomed now.
function bildschirm() {
  const v = window.visualViewport;
  return v ? [v.width * v.scale, v.height * v.scale] : [innerWidth, innerHeight];
}

// A length in whole pixels that is a whole number of the screen's pixels too (at 125 %, four
// pixels are five of the screen's): a canvas a fraction of a pixel off its drawing's size is
// shown scaled, blurred. The nearest below, or above.
function ganz(laenge, aufwaerts = false) {
  const schritt = aufwaerts ? 1 : -1;
  const start = aufwaerts ? Math.ceil(laenge) : Math.floor(laenge);
  for (let l = start, n = 0; n < 100; l += schritt, n++) {
    if (Math.abs(l * devicePixelRatio - Math.round(l * devicePixelRatio)) < 1e-3)
      return l;
  }
  return start;
}

// The desktop's size, and what stands on it, anew. (The bar under the start window's picture
// follows from here, not from an observer of its own: a second observer of the desktop would see
// its size change within the same round of observations and miss it, which Chromium reports as
// an error.)
function einpassen() {
  buehneEinpassen();
  ladeanzeige.platzGeaendert();
}

// The desktop's height: the page's above the notes, in whole pixels, and at least a window's.
// On a phone, the page's layout: as wide as the screen, unless a window and the notes do not
// fit on it; then wider, shown scaled down.
function buehneEinpassen() {
  const frei = ganz(seite.clientHeight - fuss.offsetHeight);
  seite.style.setProperty("--buehne-hoehe", Math.max(frei, fenster ? ganz(fenster[1], true) : 0) + "px");
  if (!fenster)
    return;
  seite.style.setProperty("--fenster-breite", ganz(fenster[0], true) + "px");
  const [breite, hoehe] = bildschirm();
  const noetig = [fenster[0], fenster[1] + fuss.offsetHeight];
  const skala = Math.max(Math.min(1, breite / noetig[0], hoehe / noetig[1]), 1 / devicePixelRatio);
  // The scale given too: a browser keeps a page's scale when its layout changes. (A page that
  // says its scale is below 1 counts as not made for phones in Lighthouse's eyes, and its text
  // as too small: docs/browser.md.)
  const inhalt = skala < 1 ? `width=${Math.ceil(breite / skala)}, initial-scale=${skala}`
                           : "width=device-width, initial-scale=1";
  if (viewport.content !== inhalt)
    viewport.content = inhalt;
}

// The toolkit follows the browser window's size, not the canvas's: told, it draws at the
// canvas's new size (once the program runs; it reads the size when it starts).
new ResizeObserver(() => {
  const programm = laufendesProgramm();
  if (programm && programm.qtResizeContainerElement)
    programm.qtResizeContainerElement(canvas);
}).observe(canvas);

window.addEventListener("quizfenstergroesse", (e) => {
  fenster = e.detail.split(" ").map(Number).slice(0, 2);
  einpassen();
});
window.addEventListener("resize", einpassen);
// A note shown or gone (the learning platform's line) takes its room from the desktop.
new ResizeObserver(einpassen).observe(fuss);
window.addEventListener("quizende", () => {
  fenster = null;
  seite.style.removeProperty("--fenster-breite");
  einpassen();
});
einpassen();

// Touches on the quiz never reach the program as they are: it would take every one for its own
// and keep the browser from scrolling and zooming. A tap, one finger that hardly moved, reaches
// it afterwards as a touch of its own at the same place. Whether the finger moved is read on
// the screen: on a page zoomed in, the page follows a swiping finger, so that its place on the
// page hardly changes.
const ZITTERN = 10; // pixels a finger may move in a tap
let tipp = null; // the finger that may make a tap, {id, x, y, sx, sy}; false once it is a gesture
const bewegt = (t) => Math.max(Math.hypot(t.clientX - tipp.x, t.clientY - tipp.y),
                               Math.hypot(t.screenX - tipp.sx, t.screenY - tipp.sy)) > ZITTERN;
const eigene = new WeakSet(); // the touches made for the program
const aufDemQuiz = (e) => e.target === canvas || zugang.contains(e.target);

function anDasProgramm(art, finger) {
  const punkt = {identifier: finger.identifier, clientX: finger.clientX, clientY: finger.clientY,
                 screenX: finger.screenX, screenY: finger.screenY, pageX: finger.pageX, pageY: finger.pageY};
  const liegend = art === "touchend" ? [] : [punkt];
  const e = new Event(art, {bubbles: true, cancelable: true});
  Object.defineProperties(e, {touches: {value: liegend}, targetTouches: {value: liegend},
                              changedTouches: {value: [punkt]}});
  eigene.add(e);
  canvas.dispatchEvent(e);
}

function tippen(finger) {
  // On the picture of the start window, the tap's click is its own (vorschau.js).
  if (ladeanzeige.vorab)
    return;
  // A tap moves the keyboard to the quiz, as a click does.
  if (document.activeElement !== canvas && !zugang.contains(document.activeElement))
    canvas.focus({preventScroll: true});
  anDasProgramm("touchstart", finger);
  anDasProgramm("touchend", finger);
}

const finger = (e, id) => [...e.changedTouches].find((t) => t.identifier === id);
const beruehrung = {
  touchstart: (e) => {
    const t = e.changedTouches[0];
    tipp = e.touches.length === 1
      ? {id: t.identifier, x: t.clientX, y: t.clientY, sx: t.screenX, sy: t.screenY} : false;
  },
  touchmove: (e) => {
    const t = tipp && finger(e, tipp.id);
    if (t && bewegt(t))
      tipp = false;
  },
  touchend: (e) => {
    const t = tipp && finger(e, tipp.id);
    if (t && e.touches.length === 0 && !bewegt(t))
      tippen(t);
    if (e.touches.length === 0)
      tipp = null;
  },
  touchcancel: () => {
    tipp = null;
  },
};
for (const [art, handeln] of Object.entries(beruehrung)) {
  window.addEventListener(art, (e) => {
    if (eigene.has(e) || !aufDemQuiz(e))
      return;
    e.stopImmediatePropagation();
    handeln(e);
  }, {capture: true, passive: true});
}

window.addEventListener("wheel", (e) => {
  if (aufDemQuiz(e))
    e.stopImmediatePropagation();
}, {capture: true, passive: true});

// WebKitGTK names Shift+Tab "Unidentified" (GTK's key for a Tab with Shift held), which the
// program does not know, and the browser would take the focus out of the quiz: the program gets
// the Tab with Shift held that it is.
for (const art of ["keydown", "keyup"]) {
  window.addEventListener(art, (e) => {
    if (e.target !== canvas || e.key !== "Unidentified" || e.code !== "Tab")
      return;
    e.stopImmediatePropagation();
    e.preventDefault();
    canvas.dispatchEvent(new KeyboardEvent(art, {key: "Tab", code: "Tab", shiftKey: e.shiftKey,
        ctrlKey: e.ctrlKey, altKey: e.altKey, metaKey: e.metaKey, bubbles: true, cancelable: true}));
  }, true);
}
