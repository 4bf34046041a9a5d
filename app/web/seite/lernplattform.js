// Where the run is kept, beyond the program: inside a school's learning platform (Moodle, ILIAS)
// as a SCORM package, the attempt, which the page finds as the platform's API in a frame above
// it, or in the window that opened it; elsewhere the tab's own session storage, which keeps the
// run across a reload of the tab and nowhere else. The program says what to keep
// (plattform_web.cpp): "quizstand" whenever the run's state changes, "quizantwort" for each
// booked answer, "quizergebnis" once the evaluation is shown; "quizende" ("Ende", or a window
// closed) ends the session. SCORM itself, the platform's calls and elements, is scorm.js's;
// this module is what the page does with it and what the pupil reads of it.
//
// Inside a platform the attempt stays open until the evaluation: "incomplete", exit "suspend"
// and the run's state committed from the start and at every change, so that however the
// session ends (a reload, a closed tab, a crash) the platform holds the attempt as it last was
// and offers to resume it. Nothing depends on a call made while the page goes.
//
// The page names the SCORM versions it speaks, in the order it looks for them (data-scorm of
// <html>: "1.2", "2004", or both). Read by seite.js and handed to the program: lernplattform
// .schonBeendet (nothing to run: a finished attempt without its run, or a session this page
// ended that the platform does not begin again; the page shows its end at once),
// .stand (the run to go on from, or ""), .nachAbbruch() (what the page adds when the program
// stopped with an error).
import {verbinde} from "./scorm.js";

export const lernplattform = (() => {
  // What the page keeps of a run: the program's own text of it (which the program alone reads),
  // the seconds spent on it in sessions before this one, and whether its result was sent.
  const GRENZE = 4096; // SCORM 1.2's suspend_data
  function gelesen(text, woher) {
    if (!text)
      return null;
    try {
      const d = JSON.parse(text);
      if (text.length <= GRENZE && d && typeof d.quiz === "string" && Number.isSafeInteger(d.sekunden)
          && d.sekunden >= 0 && typeof d.fertig === "boolean")
        return d;
    } catch {
      // as below
    }
    console.warn(`Quiz: the run kept ${woher} is not one this page wrote; the quiz starts afresh`);
    return null;
  }

  const BEENDET = "#beendet"; // the address of a page whose session it finished itself
  const plattform = verbinde((document.documentElement.dataset.scorm || "").split(/\s+/).filter(Boolean));

  // Outside a platform: the tab's storage, where the browser allows one (not in every sandbox).
  const TAB = "webdesign-quiz-stand";
  function tabSpeicher(art, ...argumente) {
    try {
      return sessionStorage[art](...argumente);
    } catch {
      return null;
    }
  }
  if (!plattform) {
    const kept = gelesen(tabSpeicher("getItem", TAB), "in this tab");
    window.addEventListener("quizstand", (e) => tabSpeicher("setItem", TAB, JSON.stringify(
        {quiz: JSON.parse(e.detail).stand, sekunden: 0, fertig: false})));
    // Ended: a reload starts a new run.
    window.addEventListener("quizende", () => tabSpeicher("removeItem", TAB));
    return {schonBeendet: false, stand: kept ? kept.quiz : "", nachAbbruch: () => ""};
  }

  // "keine" session, "offen" once initialized (or taken over), "beendet" after the finish.
  let zustand = "keine";
  const beginn = Date.now();
  let gesichert = false;      // the attempt as it last was is committed
  let ergebnis = null;        // "gesendet" or "gescheitert", once the evaluation came
  let naechste = null;        // the next answer's index among the platform's interactions
  let letzter = "";           // the program's text of the run as it last was
  let vorher = 0;             // seconds of the sessions before, once the program took their run up

  const zeile = () => document.getElementById("lernplattform");
  const setzeEnde = (...absaetze) => {
    const ende = document.querySelector("#ende > div");
    ende.replaceChildren(ende.querySelector("h1"), ...absaetze.map((text) => {
      const p = document.createElement("p");
      p.textContent = text;
      return p;
    }));
  };
  const NEUER_VERSUCH = "Einen neuen Versuch starten Sie in der Lernplattform.";
  const GESPEICHERT = "Ihr Versuch ist gespeichert. Sie können ihn in der Lernplattform fortsetzen.";
  const UNGESPEICHERT = "Ihr Versuch konnte nicht gespeichert werden. Bitte sagen Sie es Ihrer Lehrkraft.";

  const sekunden = () => Math.round((Date.now() - beginn) / 1000);
  const daten = (quiz, fertig) => [plattform.daten, JSON.stringify({quiz, sekunden: vorher + sekunden(), fertig})];

  // The session: begun, or taken over where the page before this one (a reload) left it open.
  const sitzung = plattform.beginne();
  const uebernommen = sitzung === "offen";
  if (sitzung) {
    zustand = "offen";
    if (uebernommen)
      console.info("Quiz: the learning platform's session is still open; the quiz goes on in it");
  }
  const nurAnsehen = zustand === "offen" && plattform.nurAnsehen();
  const kept = zustand === "offen" ? gelesen(plattform.lies(plattform.daten), "by the learning platform") : null;
  // A run to go on from: an attempt the platform resumes, a session taken over, or one this
  // page finished itself and was reloaded in; a finished attempt shows its evaluation.
  const weiter = kept && (nurAnsehen ? kept.fertig
      : uebernommen || location.hash === BEENDET || plattform.lies(plattform.eintritt) === "resume");
  const stand = weiter ? kept.quiz : "";
  // This page finished its session itself and was reloaded, and the platform begins no other.
  const getrennt = zustand === "keine" && location.hash === BEENDET;
  const schonBeendet = (nurAnsehen && !weiter) || getrennt;

  if (zustand === "offen" && !nurAnsehen) {
    // Open until the evaluation, from the start: however this session ends, the attempt can go on.
    gesichert = plattform.schreibe([...plattform.offen(), [plattform.ausgang, "suspend"]], []);
    // SCORM 1.2 names "already initialized" a general exception: a session that takes nothing was
    // none to take over.
    if (uebernommen && !gesichert)
      zustand = "keine";
  }

  function beenden() {
    if (zustand !== "offen")
      return;
    zustand = "beendet";
    plattform.beende();
    history.replaceState(history.state, "", BEENDET);
  }
  const ende = () => {
    if (nurAnsehen)
      setzeEnde("Dieser Versuch ist abgeschlossen.", NEUER_VERSUCH);
    else if (ergebnis === "gesendet")
      setzeEnde("Vielen Dank! Ihr Ergebnis ist an die Lernplattform übermittelt.", NEUER_VERSUCH);
    else if (ergebnis === "gescheitert")
      setzeEnde("Vielen Dank! Ihr Ergebnis hat die Lernplattform aber nicht erreicht. Bitte sagen Sie es Ihrer Lehrkraft.",
                NEUER_VERSUCH);
    else
      setzeEnde(gesichert ? GESPEICHERT : UNGESPEICHERT);
  };
  if (getrennt)
    setzeEnde("Die Verbindung zur Lernplattform ist beendet. Öffnen Sie das Quiz dort erneut.");
  else if (schonBeendet)
    setzeEnde("Dieser Versuch ist abgeschlossen.", NEUER_VERSUCH);

  let erster = true;
  window.addEventListener("quizstand", (e) => {
    const s = JSON.parse(e.detail);
    // The platform keeps the answers of the sessions before; one that cannot say how many has
    // the ones this run booked.
    if (naechste === null) {
      naechste = (zustand === "offen" ? plattform.antworten() : null) ?? s.gebucht;
    }
    letzter = s.stand;
    // The program took the kept run up: its time goes on from there.
    if (erster && s.stand === stand && kept)
      vorher = kept.sekunden;
    erster = false;
    if (zustand !== "offen" || nurAnsehen)
      return;
    gesichert = plattform.schreibe([daten(s.stand, false)], [[plattform.sitzungszeit, plattform.zeit(sekunden())],
                                                             ...(s.frage ? [[plattform.ort, "frage-" + s.frage]] : [])]);
  });
  window.addEventListener("quizantwort", (e) => {
    if (zustand !== "offen" || nurAnsehen)
      return;
    // Stored as each is booked; committed with the state that follows.
    const a = JSON.parse(e.detail);
    for (const [element, wert] of plattform.antwort(naechste, a.frage, a.gegeben, a.richtig))
      plattform.setze(element, wert);
    naechste += 1;
  });
  window.addEventListener("quizergebnis", (e) => {
    if (ergebnis || nurAnsehen)
      return;
    if (zustand !== "offen") {
      ergebnis = "gescheitert"; // it could not begin: the result goes nowhere
    } else {
      const werte = plattform.ergebnis(JSON.parse(e.detail));
      const gesendet = plattform.schreibe(werte, [[plattform.sitzungszeit, plattform.zeit(sekunden())],
                                                  [plattform.ausgang, plattform.normal], daten(letzter, true)]);
      ergebnis = gesendet ? "gesendet" : "gescheitert";
      gesichert = gesendet;
    }
    zeile().hidden = ergebnis === "gesendet";
  });
  window.addEventListener("quizende", () => {
    ende();
    beenden();
  });
  // What the page says when the program stopped with an error: the attempt as it last was.
  const nachAbbruch = () => nurAnsehen || zustand === "keine" ? "" : gesichert ? GESPEICHERT : UNGESPEICHERT;
  return {schonBeendet, stand, nachAbbruch};
})();
