"use strict";
// The quiz inside a school's learning platform (Moodle, ILIAS), as a SCORM package: the page
// finds the platform's API in a frame above it, or in the window that opened it, and gives it
// the result: the score, the status, the time taken and each answer. Where it finds none, the
// page is as it always was: no call, nothing shown. The program says what to send
// (plattform_web.cpp): "quizantwort" for each booked answer, "quizergebnis" once the evaluation
// is shown; "quizende" ("Ende") finishes the session.
//
// The script tag names the SCORM versions the page speaks, in the order it looks for them
// (data-scorm="1.2", "2004", or both). Read by index.html: quizLernplattform.schonBeendet.
window.quizLernplattform = (() => {
  const fassungen = (document.currentScript.dataset.scorm || "").split(/\s+/).filter(Boolean);

  const zweistellig = (n) => String(n).padStart(2, "0");
  const antwortWerte = (antworten, feld, falsch) => antworten.flatMap((a, i) => {
    const p = `cmi.interactions.${i}.`;
    return [[p + "id", "frage-" + a.frage], [p + "type", "choice"], [p + feld, String(a.gegeben)],
            [p + "correct_responses.0.pattern", String(a.richtig)],
            [p + "result", a.gegeben === a.richtig ? "correct" : falsch]];
  });
  // Each version: the API's name on a window, its calls, and what it is sent when the
  // evaluation is shown (ergebnis: the program's report; antworten in the order booked;
  // sekunden since the session began; lies reads a value the platform holds).
  const FASSUNG = {
    "1.2": {
      api: "API", start: "LMSInitialize", ende: "LMSFinish", setzen: "LMSSetValue", lesen: "LMSGetValue",
      sichern: "LMSCommit", letzterFehler: "LMSGetLastError", fehlertext: "LMSGetErrorString",
      werte(ergebnis, antworten, sekunden, lies) {
        // Moodle takes the raw score into its grade book as it is: the rate in percent.
        const meister = parseFloat(lies("cmi.student_data.mastery_score"));
        const status = isNaN(meister) ? "completed" : Number(ergebnis.prozent) >= meister ? "passed" : "failed";
        const zeit = [Math.floor(sekunden / 3600), Math.floor(sekunden / 60) % 60, sekunden % 60].map(zweistellig).join(":");
        return [["cmi.core.score.raw", ergebnis.prozent], ["cmi.core.score.min", "0"], ["cmi.core.score.max", "100"],
                ["cmi.core.lesson_status", status], ["cmi.core.session_time", zeit],
                ...antwortWerte(antworten, "student_response", "wrong")];
      },
    },
    "2004": {
      api: "API_1484_11", start: "Initialize", ende: "Terminate", setzen: "SetValue", lesen: "GetValue",
      sichern: "Commit", letzterFehler: "GetLastError", fehlertext: "GetErrorString",
      werte(ergebnis, antworten, sekunden, lies) {
        const anteil = ergebnis.richtig / ergebnis.fragen;
        const schwelle = parseFloat(lies("cmi.scaled_passing_score"));
        const erfolg = isNaN(schwelle) ? "unknown" : anteil >= schwelle ? "passed" : "failed";
        const zeit = `PT${Math.floor(sekunden / 3600)}H${Math.floor(sekunden / 60) % 60}M${sekunden % 60}S`;
        return [["cmi.score.scaled", String(Math.round(anteil * 1e7) / 1e7)], ["cmi.score.raw", ergebnis.prozent],
                ["cmi.score.min", "0"], ["cmi.score.max", "100"], ["cmi.completion_status", "completed"],
                ["cmi.success_status", erfolg], ["cmi.session_time", zeit],
                ...antwortWerte(antworten, "learner_response", "incorrect")];
      },
    },
  };

  // The standard search: the window itself, its parent, and so on up to the top, then the same
  // from the window that opened it (a platform's "new window"). A window of another origin
  // throws when it is read: no platform of ours is there. Bounded, as frames nest only so deep.
  function sucheAb(fenster, name, start) {
    for (let stufe = 0; fenster && stufe < 10; stufe++) {
      try {
        const api = fenster[name];
        if (api && typeof api[start] === "function")
          return api;
        const oben = fenster.parent;
        if (!oben || oben === fenster)
          return null;
        fenster = oben;
      } catch {
        return null;
      }
    }
    return null;
  }
  function suche() {
    for (const fassung of fassungen) {
      const f = FASSUNG[fassung];
      let api = sucheAb(window, f.api, f.start);
      if (!api) {
        try {
          api = window.opener ? sucheAb(window.opener, f.api, f.start) : null;
        } catch {
          api = null;
        }
      }
      if (api)
        return [api, f];
    }
    return [null, null];
  }

  // A finished session reloaded (the platform's frame or window reloaded after "Ende") is not
  // begun again: the page remembers the end in its address, which a new attempt does not have.
  const BEENDET = "#beendet";
  const [api, f] = suche();
  const schonBeendet = api !== null && location.hash === BEENDET;
  // "keine" platform, "offen" once initialized, "beendet" after the finish.
  let zustand = "keine";
  let gescheitert = false;
  let gesendet = false;
  let beginn = 0;
  const antworten = [];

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

  // A call the platform answered "false" or that threw: the console has its error code, the page
  // a line below the quiz, once.
  function fehlschlag(aufruf, antwort) {
    let code = "", text = "";
    try {
      code = String(api[f.letzterFehler]());
      text = String(api[f.fehlertext](code));
    } catch {
      // The platform cannot say more.
    }
    console.error(`Quiz: the learning platform answered ${aufruf} with ${antwort}`
                  + (code ? `; error ${code}${text ? ` (${text})` : ""}` : ""));
    if (!gescheitert) {
      gescheitert = true;
      setzeEnde("Vielen Dank! Ihr Ergebnis hat die Lernplattform aber nicht erreicht. Bitte sagen Sie es Ihrer Lehrkraft.",
                NEUER_VERSUCH);
    }
    // A refused initialize shows it when the result would have gone (quizergebnis).
    if (zustand !== "keine")
      zeile().hidden = false;
  }
  function rufe(name, ...argumente) {
    const aufruf = `${f[name]}(${argumente.map((a) => JSON.stringify(a)).join(", ")})`;
    let antwort;
    try {
      antwort = api[f[name]](...argumente);
    } catch (fehler) {
      fehlschlag(aufruf, String(fehler));
      return false;
    }
    if (String(antwort) === "true")
      return true;
    fehlschlag(aufruf, JSON.stringify(antwort));
    return false;
  }
  function lies(element) {
    try {
      return String(api[f.lesen](element) ?? "");
    } catch {
      return "";
    }
  }

  function beenden() {
    if (zustand !== "offen")
      return;
    zustand = "beendet";
    rufe("ende", "");
    history.replaceState(history.state, "", BEENDET);
  }

  if (schonBeendet) {
    setzeEnde("Dieser Versuch ist abgeschlossen.", NEUER_VERSUCH);
  } else if (api) {
    setzeEnde("Vielen Dank! Ihr Ergebnis ist an die Lernplattform übermittelt.", NEUER_VERSUCH);
    if (rufe("start", "")) {
      zustand = "offen";
      beginn = Date.now();
    }
    window.addEventListener("quizantwort", (e) => antworten.push(JSON.parse(e.detail)));
    window.addEventListener("quizergebnis", (e) => {
      if (gesendet)
        return;
      gesendet = true;
      if (zustand !== "offen") {
        zeile().hidden = false; // it could not begin: the result goes nowhere
        return;
      }
      const sekunden = Math.round((Date.now() - beginn) / 1000);
      for (const [element, wert] of f.werte(JSON.parse(e.detail), antworten, sekunden, lies))
        rufe("setzen", element, wert);
      rufe("sichern", "");
    });
    window.addEventListener("quizende", beenden);
    // Closed without "Ende": the session still ends, where the browser lets the page call out;
    // the result was committed when the evaluation came.
    window.addEventListener("pagehide", beenden);
  }
  return {schonBeendet};
})();
