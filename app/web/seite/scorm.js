// SCORM, the protocol between a learning platform and the page, in its two versions, 1.2 and
// 2004: the platform's API found above the page, its calls and their error codes, the elements
// and formats of each version. What the page keeps there, and what the pupil reads of it, are
// lernplattform.js's; this module says nothing to the pupil, only to the console ("Quiz: …").
//
// verbinde(fassungen) looks for the API of each version named ("1.2", "2004"), in that order,
// and gives null where there is none, else the platform, an object:
//   fassung                  "1.2" or "2004"
//   beginne()                the session's initialize: "begonnen"; "offen" where the platform
//                            says that it is open already (a reload of the page below a player
//                            that stayed); "" where it was refused
//   beende()                 the session's finish; true where it was taken
//   lies(element)            the element's value; "" where the platform holds none, or cannot
//                            give it, which the console says
//   setze(element, wert)     a write; true where it was taken
//   schreibe(pflicht, sonst) the pairs [element, value] written, then committed; true where
//                            every write of pflicht and the commit were taken (sonst's are the
//                            platform's to take or not)
//   eintritt, ausgang, daten, ort, sitzungszeit   the version's elements: the entry ("resume"
//                            where the attempt goes on), the exit, the suspend data, the
//                            location, the session time
//   normal                   the exit of an attempt left normally
//   zeit(sekunden)           a session time, as the version writes one
//   nurAnsehen()             the attempt is one to look at, not to record (review, no credit,
//                            or finished)
//   offen()                  the pairs that mark the attempt as not finished
//   antworten()              how many interactions the platform holds, or null where it cannot say
//   antwort(index, frage, gegeben, richtig)   the pairs of an answer, the index-th interaction
//   ergebnis({prozent, richtig, fragen})      the pairs of the result: the rate in percent as
//                            text, the right answers, the questions; passed or failed where the
//                            platform gives a mastery or passing score
// A call the platform refuses, and a value it cannot give, go to the console with its error
// code and text.

const zweistellig = (n) => String(n).padStart(2, "0");

// Each version: the API's name on a window, its calls, the code of an initialize refused
// because the session is open already, its elements, and what makes an attempt one to look
// at, not to record (lies reads a value the platform holds).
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

// The error codes after a read that say the platform holds no value there, which is no failure:
// each code with the elements (prefixes) it is normal for, or true for every element. In 1.2 an
// element without a value reads as "" without an error, and 401 "Not implemented" is the answer
// of a platform that leaves out an element the data model makes optional (the mandatory ones,
// entry, credit, lesson_status, suspend_data, it must have). In 2004 the platform implements
// every element, and 403 "Data Model Element Value Not Initialized" is an element not set yet:
// the suspend data of a first attempt, a passing score the course does not give. Any other code
// is a failure (a general exception, a session not initialized, a wrong argument, ...).
const OHNE_WERT = {
  "1.2": {"401": ["cmi.core.lesson_mode", "cmi.core.score.min", "cmi.core.score.max", "cmi.comments",
                  "cmi.objectives.", "cmi.student_data.", "cmi.student_preference.", "cmi.interactions."]},
  "2004": {"403": true},
};
const ohneWert = (fassung, code, element) => {
  const elemente = OHNE_WERT[fassung][code];
  return elemente === true || (elemente ?? []).some((e) => element.startsWith(e));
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
function suche(fassungen) {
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
      return [api, fassung];
  }
  return [null, null];
}

export function verbinde(fassungen) {
  const [api, fassung] = suche(fassungen);
  if (!api)
    return null;
  const f = FASSUNG[fassung];

  // The platform's last error: its code ("0" none) and text, or "" where it cannot say.
  function letzterFehler() {
    let code = "", text = "";
    try {
      code = String(api[f.letzterFehler]());
      text = String(api[f.fehlertext](code));
    } catch {
      // The platform cannot say more.
    }
    return [code, text];
  }
  const fehlerText = (code, text) => code ? `; error ${code}${text ? ` (${text})` : ""}` : "";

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
    const [code, text] = letzterFehler();
    if (name === "start" && code === f.schonOffen)
      return [false, code]; // the session open already: the caller says so
    console.error(`Quiz: the learning platform answered ${aufruf} with ${fehler ?? JSON.stringify(antwort)}`
                  + fehlerText(code, text));
    return [false, code];
  }
  // A value the platform holds: its answer, "" where it has none. Only the error asked after
  // each read tells a value not there from one the platform could not give; that one's answer
  // ("" by the standard) stands all the same, the page goes on as without a value, and the
  // console says it.
  function lies(element) {
    let wert = "", fehler = null;
    try {
      wert = String(api[f.lesen](element) ?? "");
    } catch (e) {
      fehler = String(e);
    }
    let code = "";
    try {
      code = String(api[f.letzterFehler]() ?? "");
    } catch {
      // The platform cannot say; the value stands as it came.
    }
    if (fehler === null && (code === "" || code === "0" || ohneWert(fassung, code, element)))
      return wert;
    let text = "";
    try {
      text = code ? String(api[f.fehlertext](code)) : "";
    } catch {
      // The code alone, then.
    }
    console.error(`Quiz: the learning platform could not give ${element}${fehler ? `: ${fehler}` : ""}`
                  + fehlerText(code, text));
    return wert;
  }
  function schreibe(pflicht, sonst) {
    let ok = true;
    for (const [element, wert] of pflicht)
      ok = rufe("setzen", element, wert)[0] && ok;
    for (const [element, wert] of sonst)
      rufe("setzen", element, wert);
    return rufe("sichern", "")[0] && ok;
  }

  return {
    fassung,
    beginne() {
      const [ok, code] = rufe("start", "");
      return ok ? "begonnen" : code === f.schonOffen ? "offen" : "";
    },
    beende: () => rufe("ende", "")[0],
    lies,
    setze: (element, wert) => rufe("setzen", element, wert)[0],
    schreibe,
    eintritt: f.eintritt, ausgang: f.ausgang, daten: f.daten, ort: f.ort, sitzungszeit: f.sitzungszeit,
    normal: f.normal,
    zeit: f.zeit,
    nurAnsehen: () => f.nurAnsehen(lies),
    offen: () => f.offen(lies),
    antworten() {
      const zahl = lies("cmi.interactions._count");
      return /^\d+$/.test(zahl) ? Number(zahl) : null;
    },
    antwort(index, frage, gegeben, richtig) {
      const p = `cmi.interactions.${index}.`;
      return [[p + "id", "frage-" + frage], [p + "type", "choice"], [p + f.antwortfeld, String(gegeben)],
              [p + "correct_responses.0.pattern", String(richtig)],
              [p + "result", gegeben === richtig ? "correct" : f.falsch]];
    },
    ergebnis: (e) => f.ergebnis(e, lies),
  };
}
