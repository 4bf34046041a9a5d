// Where the run is kept, beyond the program: inside a school's learning platform (Moodle, ILIAS)
// as a SCORM package, the attempt, which the page finds as the platform's API in a frame above
// it, or in the window that opened it; elsewhere the tab's own session storage, which keeps the
// run across a reload of the tab and nowhere else. The program says what to keep
// (plattform_web.cpp): "quizstand" whenever the run's state changes, "quizantwort" for each
// booked answer, "quizergebnis" once the evaluation is shown; "quizende" ("Ende", or a window
// closed) ends the session.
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
export const lernplattform = (() => {
  const fassungen = (document.documentElement.dataset.scorm || "").split(/\s+/).filter(Boolean);

  const zweistellig = (n) => String(n).padStart(2, "0");
  // Each version: the API's name on a window, its calls, the code of an initialize refused
  // because the session is open already (a reload of the page below a player that stayed), its
  // elements, and what makes an attempt one to look at, not to record (lies reads a value the
  // platform holds).
  const FASSUNG = {
    "1.2": {
      api: "API", start: "LMSInitialize", ende: "LMSFinish", setzen: "LMSSetValue", lesen: "LMSGetValue",
      sichern: "LMSCommit", letzterFehler: "LMSGetLastError", fehlertext: "LMSGetErrorString",
      schonOffen: "101",
      eintritt: "cmi.core.entry", ausgang: "cmi.core.exit", normal: "", daten: "cmi.suspend_data",
      ort: "cmi.core.lesson_location", sitzungszeit: "cmi.core.session_time", antwortfeld: "student_response",
      falsch: "wrong",
      zeit: (s) => [Math.floor(s / 3600), Math.floor(s / 60) % 60, s % 60].map(zweistellig).join(":"),
      nurAnsehen: (lies) => ["review", "browse"].includes(lies("cmi.core.lesson_mode"))
          || lies("cmi.core.credit") === "no-credit"
          || ["passed", "failed", "completed"].includes(lies("cmi.core.lesson_status")),
      offen: (lies) => lies("cmi.core.lesson_status") === "incomplete" ? [] : [["cmi.core.lesson_status", "incomplete"]],
      ergebnis(ergebnis, lies) {
        // Moodle takes the raw score into its grade book as it is: the rate in percent.
        const meister = parseFloat(lies("cmi.student_data.mastery_score"));
        const status = isNaN(meister) ? "completed" : Number(ergebnis.prozent) >= meister ? "passed" : "failed";
        return [["cmi.core.score.raw", ergebnis.prozent], ["cmi.core.score.min", "0"], ["cmi.core.score.max", "100"],
                ["cmi.core.lesson_status", status]];
      },
    },
    "2004": {
      api: "API_1484_11", start: "Initialize", ende: "Terminate", setzen: "SetValue", lesen: "GetValue",
      sichern: "Commit", letzterFehler: "GetLastError", fehlertext: "GetErrorString",
      schonOffen: "103",
      eintritt: "cmi.entry", ausgang: "cmi.exit", normal: "normal", daten: "cmi.suspend_data",
      ort: "cmi.location", sitzungszeit: "cmi.session_time", antwortfeld: "learner_response", falsch: "incorrect",
      zeit: (s) => `PT${Math.floor(s / 3600)}H${Math.floor(s / 60) % 60}M${s % 60}S`,
      nurAnsehen: (lies) => ["review", "browse"].includes(lies("cmi.mode")) || lies("cmi.completion_status") === "completed",
      offen: (lies) => lies("cmi.completion_status") === "incomplete" ? [] : [["cmi.completion_status", "incomplete"]],
      ergebnis(ergebnis, lies) {
        const anteil = ergebnis.richtig / ergebnis.fragen;
        const schwelle = parseFloat(lies("cmi.scaled_passing_score"));
        const erfolg = isNaN(schwelle) ? "unknown" : anteil >= schwelle ? "passed" : "failed";
        return [["cmi.score.scaled", String(Math.round(anteil * 1e7) / 1e7)], ["cmi.score.raw", ergebnis.prozent],
                ["cmi.score.min", "0"], ["cmi.score.max", "100"], ["cmi.completion_status", "completed"],
                ["cmi.success_status", erfolg]];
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
  const [api, f] = suche();

  // Outside a platform: the tab's storage, where the browser allows one (not in every sandbox).
  const TAB = "webdesign-quiz-stand";
  function tabSpeicher(art, ...argumente) {
    try {
      return sessionStorage[art](...argumente);
    } catch {
      return null;
    }
  }
  if (!api) {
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

  // A call to the platform; true where it answered "true". A refusal goes to the console with
  // the platform's error code; returns [ok, code].
  function rufe(name, ...argumente) {
    const aufruf = `${f[name]}(${argumente.map((a) => JSON.stringify(a)).join(", ")})`;
    let antwort, fehler = null;
    try {
      antwort = api[f[name]](...argumente);
      if (String(antwort) === "true")
        return [true, "0"];
    } catch (e) {
      fehler = String(e);
    }
    let code = "", text = "";
    try {
      code = String(api[f.letzterFehler]());
      text = String(api[f.fehlertext](code));
    } catch {
      // The platform cannot say more.
    }
    if (name === "start" && code === f.schonOffen)
      return [false, code]; // the session open already: said below
    console.error(`Quiz: the learning platform answered ${aufruf} with ${fehler ?? JSON.stringify(antwort)}`
                  + (code ? `; error ${code}${text ? ` (${text})` : ""}` : ""));
    return [false, code];
  }
  // Writes the pairs, then commits; true if every write of pflicht and the commit were taken.
  // The others (time, location, the answers) are the platform's to take or not.
  function schreibe(pflicht, sonst) {
    let ok = true;
    for (const [element, wert] of pflicht)
      ok = rufe("setzen", element, wert)[0] && ok;
    for (const [element, wert] of sonst)
      rufe("setzen", element, wert);
    return rufe("sichern", "")[0] && ok;
  }
  function lies(element) {
    try {
      return String(api[f.lesen](element) ?? "");
    } catch {
      return "";
    }
  }
  const sekunden = () => Math.round((Date.now() - beginn) / 1000);
  const daten = (quiz, fertig) => [f.daten, JSON.stringify({quiz, sekunden: vorher + sekunden(), fertig})];

  // The session: begun, or taken over where the page before this one (a reload) left it open.
  const [begonnen, code] = rufe("start", "");
  const uebernommen = !begonnen && code === f.schonOffen;
  if (begonnen || uebernommen) {
    zustand = "offen";
    if (uebernommen)
      console.info("Quiz: the learning platform's session is still open; the quiz goes on in it");
  }
  const nurAnsehen = zustand === "offen" && f.nurAnsehen(lies);
  const kept = zustand === "offen" ? gelesen(lies(f.daten), "by the learning platform") : null;
  // A run to go on from: an attempt the platform resumes, a session taken over, or one this
  // page finished itself and was reloaded in; a finished attempt shows its evaluation.
  const weiter = kept && (nurAnsehen ? kept.fertig
      : uebernommen || location.hash === BEENDET || lies(f.eintritt) === "resume");
  const stand = weiter ? kept.quiz : "";
  // This page finished its session itself and was reloaded, and the platform begins no other.
  const getrennt = zustand === "keine" && location.hash === BEENDET;
  const schonBeendet = (nurAnsehen && !weiter) || getrennt;

  if (zustand === "offen" && !nurAnsehen) {
    // Open until the evaluation, from the start: however this session ends, the attempt can go on.
    gesichert = schreibe([...f.offen(lies), [f.ausgang, "suspend"]], []);
    // SCORM 1.2 names "already initialized" a general exception: a session that takes nothing was
    // none to take over.
    if (uebernommen && !gesichert)
      zustand = "keine";
  }

  function beenden() {
    if (zustand !== "offen")
      return;
    zustand = "beendet";
    rufe("ende", "");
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
      const zahl = zustand === "offen" ? lies("cmi.interactions._count") : "";
      naechste = /^\d+$/.test(zahl) ? Number(zahl) : s.gebucht;
    }
    letzter = s.stand;
    // The program took the kept run up: its time goes on from there.
    if (erster && s.stand === stand && kept)
      vorher = kept.sekunden;
    erster = false;
    if (zustand !== "offen" || nurAnsehen)
      return;
    gesichert = schreibe([daten(s.stand, false)],
                         [[f.sitzungszeit, f.zeit(sekunden())], ...(s.frage ? [[f.ort, "frage-" + s.frage]] : [])]);
  });
  window.addEventListener("quizantwort", (e) => {
    if (zustand !== "offen" || nurAnsehen)
      return;
    // Stored as each is booked; committed with the state that follows.
    const a = JSON.parse(e.detail);
    const p = `cmi.interactions.${naechste}.`;
    naechste += 1;
    for (const [element, wert] of [[p + "id", "frage-" + a.frage], [p + "type", "choice"],
                                   [p + f.antwortfeld, String(a.gegeben)], [p + "correct_responses.0.pattern", String(a.richtig)],
                                   [p + "result", a.gegeben === a.richtig ? "correct" : f.falsch]])
      rufe("setzen", element, wert);
  });
  window.addEventListener("quizergebnis", (e) => {
    if (ergebnis || nurAnsehen)
      return;
    if (zustand !== "offen") {
      ergebnis = "gescheitert"; // it could not begin: the result goes nowhere
    } else {
      const werte = f.ergebnis(JSON.parse(e.detail), lies);
      const gesendet = schreibe(werte, [[f.sitzungszeit, f.zeit(sekunden())], [f.ausgang, f.normal],
                                        daten(letzter, true)]);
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
