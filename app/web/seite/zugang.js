// The quiz's windows for screen readers, and for those that explore the page by touch (VoiceOver
// on an iPad): an invisible counterpart of native HTML elements over the canvas, each where its
// control stands. It is made from the program's own accessibility tree, which the program hands
// over whenever it changes (zugang_web.cpp: the event "quizzugang"), and what is done to its
// elements goes back to the program: a radio button chosen, the button pressed, the focus moved.
//
// The elements lie over the canvas where their controls are drawn, so that a screen reader that
// explores by touch finds them under the finger (browsers ask the page what is there). A mouse
// on them reaches the program as on the canvas; a tap goes there too (buehne.js); only what a
// screen reader or the keyboard does to them is theirs.
//
// The focus: while the canvas has the keyboard, it keeps it (the canvas is the page's only stop
// for Tab, as before), and the canvas names the control that has the program's focus
// (aria-activedescendant), so that a screen reader follows the program's focus. Once a screen
// reader has moved the focus into the counterpart, it stays there: it follows the program's
// focus from element to element, into each new window too, and Tab goes the program's way.

import {laufendesProgramm} from "./programm.js";
import {ladeanzeige} from "./vorschau.js";

const canvas = document.getElementById("quiz");
const wurzel = document.getElementById("zugang");
const texte = document.getElementById("zugang-texte");
const ansage = document.getElementById("ansage");
const elemente = new Map(); // a node's id: its element
const gezeigt = new Map(); // a window's id: the showing its element was made for
let fokus = 0; // the node with the program's focus
// Whether the keyboard focus was last given to the counterpart: it stays there when the
// element that had it goes with its window, until the program's focus is in the next one.
let fokusGehoert = false;

// While the picture of the start window stands for it (vorschau.js), its counterpart is the
// build's (index.html): a press of its button waits there for the program.
const vorab = () => ladeanzeige.vorab;
const handeln = (id, aktion) => {
  if (vorab())
    return aktion === "druecken" && ladeanzeige.druecken();
  const m = laufendesProgramm();
  if (m && m.zugangHandeln)
    m.zugangHandeln(id, aktion);
};
const knotenVon = (e) => {
  for (; e && e !== wurzel; e = e.parentElement) {
    if (e.dataset && e.dataset.knoten)
      return Number(e.dataset.knoten);
  }
  return 0;
};

// The program's roles, as native elements where there are some.
const bauen = {
  fenster: () => rolle(document.createElement("div"), "dialog"),
  gruppe: () => document.createElement("div"),
  text: () => document.createElement("p"),
  bild: () => rolle(document.createElement("div"), "img"),
  knopf: () => {
    const e = document.createElement("button");
    e.type = "button";
    e.tabIndex = -1;
    return e;
  },
  option: () => {
    const e = document.createElement("input");
    e.type = "radio";
    e.tabIndex = -1;
    return e;
  },
};
function rolle(e, r) {
  e.setAttribute("role", r);
  return e;
}

function setzen(e, k, ursprung, eltern) {
  e.style.left = (k.ort[0] - ursprung[0]) + "px";
  e.style.top = (k.ort[1] - ursprung[1]) + "px";
  e.style.width = k.ort[2] + "px";
  e.style.height = k.ort[3] + "px";
  if (k.art === "text" || k.art === "knopf") {
    if (e.textContent !== k.name)
      e.textContent = k.name;
  } else {
    e.setAttribute("aria-label", k.name);
  }
  if (k.art === "gruppe")
    e.setAttribute("role", (k.kinder || []).every((c) => c.art === "option") ? "radiogroup" : "group");
  if (k.art === "option") {
    e.name = "zugang-" + (eltern ? eltern.id : "");
    e.checked = !!k.gewaehlt;
    e.dataset.gewaehlt = !!k.gewaehlt; // the program's, whatever the browser did to the radio
  }
  if ("disabled" in e)
    e.disabled = !!k.gesperrt;
  // A description stands in a hidden element of its own, which the element refers to.
  const id = e.id + "-beschreibung";
  let b = document.getElementById(id);
  if (k.beschreibung) {
    if (!b) {
      b = document.createElement("span");
      b.id = id;
      texte.append(b);
    }
    b.textContent = k.beschreibung;
    e.setAttribute("aria-describedby", id);
  } else {
    if (b)
      b.remove();
    e.removeAttribute("aria-describedby");
  }
}

// The element of node k with its children, made or brought up to date; returns it.
function aufbauen(k, ursprung, elternKnoten, gesehen) {
  let e = elemente.get(k.id);
  if (!e || e.dataset.art !== k.art) {
    e = bauen[k.art]();
    e.id = "zugang-" + k.id;
    e.dataset.knoten = k.id;
    e.dataset.art = k.art;
    elemente.set(k.id, e);
  }
  gesehen.add(k.id);
  setzen(e, k, ursprung, elternKnoten);
  if (k.anzeige !== undefined)
    e.dataset.anzeige = k.anzeige;
  let vorher = null;
  for (const kind of k.kinder || []) {
    const c = aufbauen(kind, k.ort, k, gesehen);
    const soll = vorher ? vorher.nextSibling : e.firstChild;
    if (c !== soll)
      e.insertBefore(c, soll);
    vorher = c;
  }
  return e;
}

function aktualisieren(stand) {
  // Qt makes the canvas editable text, for a clipboard that the quiz does not use: screen
  // readers would take it for a text field, and browsers let no editable element hold the
  // counterpart (aria-owns), whose controls its active descendant then names.
  if (canvas.hasAttribute("contenteditable"))
    canvas.removeAttribute("contenteditable");
  // Its text field beside the page, for a touch screen's keyboard, which no window of the quiz
  // asks for: out of the screen readers' and the keyboard's way.
  for (const e of document.querySelectorAll("body > input[type=text]:not([aria-hidden])")) {
    e.setAttribute("aria-hidden", "true");
    e.tabIndex = -1;
  }
  const neu = [];
  // A window shown anew is a new dialog: made afresh, announced, and given the focus.
  for (const f of stand.fenster) {
    if (gezeigt.get(f.id) !== f.anzeige) {
      const alt = elemente.get(f.id);
      if (alt) {
        for (const e of [alt, ...alt.querySelectorAll("[data-knoten]")])
          elemente.delete(Number(e.dataset.knoten));
        alt.remove();
      }
      gezeigt.set(f.id, f.anzeige);
      neu.push(f);
    }
  }
  const gesehen = new Set();
  let vorher = null;
  for (const f of stand.fenster) {
    const e = aufbauen(f, [0, 0], null, gesehen);
    const soll = vorher ? vorher.nextSibling : wurzel.firstChild;
    if (e !== soll)
      wurzel.insertBefore(e, soll);
    vorher = e;
  }
  for (const [id, e] of elemente) {
    if (!gesehen.has(id)) {
      e.remove();
      const b = document.getElementById(e.id + "-beschreibung");
      if (b)
        b.remove();
      elemente.delete(id);
    }
  }
  for (const id of gezeigt.keys()) {
    if (!gesehen.has(id))
      gezeigt.delete(id);
  }

  const fokusNeu = stand.fokus !== fokus;
  fokus = stand.fokus;
  const ziel = elemente.get(fokus);
  if (ziel)
    canvas.setAttribute("aria-activedescendant", ziel.id);
  else
    canvas.removeAttribute("aria-activedescendant");
  const nirgends = document.activeElement === document.body || document.activeElement === null;
  if (ziel && document.activeElement !== ziel && fokusGehoert && (nirgends || wurzel.contains(document.activeElement)))
    ziel.focus({preventScroll: true});

  // Where the page is smaller than a window, what the pupil works on is scrolled to: a new
  // window from its title bar, then the control with the focus.
  if (neu.length)
    elemente.get(neu[neu.length - 1].id).scrollIntoView({block: "start", inline: "start"});
  if (ziel && (fokusNeu || neu.length))
    ziel.scrollIntoView({block: "nearest", inline: "nearest"});

  // Read out once: the window's title and what it says (the question, the result).
  if (neu.length)
    ansagen(neu.map((f) => f.name + " " + (f.beschreibung || "")).join(" "));
}

// The live region emptied first, so that the same text is read out again.
function ansagen(text) {
  ansage.textContent = "";
  setTimeout(() => { ansage.textContent = text; }, 0);
}

// The mouse on an element: the canvas gets the events it would have got, and the program
// takes the pointer from there on (it captures it on a press).
for (const art of ["pointerdown", "pointermove", "pointerup"]) {
  wurzel.addEventListener(art, (e) => {
    if (e.pointerType === "mouse" && !vorab() && !canvas.dispatchEvent(new PointerEvent(art, e)))
      e.preventDefault();
  });
}
// Moving between the canvas and an element does not leave the canvas for the program.
for (const art of ["pointerenter", "pointerleave"]) {
  window.addEventListener(art, (e) => {
    if (e.target === canvas && wurzel.contains(e.relatedTarget))
      e.stopImmediatePropagation();
  }, true);
}
// A press of the mouse or a finger keeps the keyboard where it was; the click that follows was
// the program's (a click of a screen reader or the keyboard has no count of presses).
wurzel.addEventListener("mousedown", (e) => e.preventDefault());
wurzel.addEventListener("click", (e) => {
  if (e.detail > 0 && !vorab()) {
    e.preventDefault();
    e.stopImmediatePropagation();
  }
}, true);

// What is done to a button or a radio button (a click, Space, a screen reader's activation,
// the browser's arrow keys in a group), for the build's counterpart too.
const aktionen = {knopf: {click: "druecken"}, option: {click: "waehlen", change: "waehlen"}};
for (const art of ["click", "change"]) {
  wurzel.addEventListener(art, (e) => {
    const aktion = aktionen[e.target.dataset?.art]?.[art];
    if (aktion)
      handeln(Number(e.target.dataset.knoten), aktion);
  });
}

// The build's counterpart of the start window, while the program loads: announced as the
// program's windows are. The program's first counterpart takes its place, for the same
// window: it is not announced again, and the keyboard stays in it where it was.
const vorabZugang = document.getElementById("vorab-zugang");
const vorabFenster = vorabZugang && vorabZugang.firstElementChild;
// Its elements' places, which the build wrote down as data (startbild.py).
for (const e of vorabZugang ? vorabZugang.querySelectorAll("[data-ort]") : [])
  e.style.cssText = e.dataset.ort;
if (vorabFenster) {
  const beschreibung = document.getElementById(vorabFenster.getAttribute("aria-describedby"));
  ansagen(vorabFenster.getAttribute("aria-label") + " " + (beschreibung ? beschreibung.textContent : ""));
}
window.addEventListener("quizzugang", (e) => {
  const stand = JSON.parse(e.detail);
  if (vorabZugang && vorabZugang.isConnected) {
    fokusGehoert = vorabZugang.contains(document.activeElement);
    const name = vorabFenster?.getAttribute("aria-label");
    const f = stand.fenster.find((f) => f.name === name);
    if (f)
      gezeigt.set(f.id, f.anzeige);
    vorabZugang.remove();
    texte.replaceChildren();
  }
  aktualisieren(stand);
});
window.addEventListener("quizende", () => {
  wurzel.replaceChildren();
  texte.replaceChildren();
  elemente.clear();
  gezeigt.clear();
  fokusGehoert = false;
  canvas.removeAttribute("aria-activedescendant");
});

// The focus moved into the counterpart: the program's focus follows. Moved elsewhere (the
// canvas, the page), it is no longer the counterpart's.
document.addEventListener("focusin", (e) => {
  fokusGehoert = wurzel.contains(e.target);
  const id = fokusGehoert ? knotenVon(e.target) : 0;
  if (id && id !== fokus)
    handeln(id, "fokus");
});
// Tab moves along the program's own focus order, which the counterpart's focus then follows.
wurzel.addEventListener("keydown", (e) => {
  if ((e.key === "Tab" || e.code === "Tab") && !e.altKey && !e.ctrlKey && !e.metaKey) {
    e.preventDefault();
    handeln(knotenVon(e.target), e.shiftKey ? "zuruecktab" : "tab");
  }
});
