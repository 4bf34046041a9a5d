// The page around the program: it starts the program in the canvas under the picture of its
// start window, hands over to it once it runs, and shows what the program reports (its end, a
// fault) and what the learning platform holds (a finished attempt).

import {IM_BROWSER_FEHLT, fehler, istGemeldet, ladefehler, dateiFehler, RAT} from "./fehler.js";
import {liefSchon, zeige} from "./anzeige.js";
import {lernplattform} from "./lernplattform.js";
import {offlineEinrichten} from "./ohne-netz.js";
import {programmStarten} from "./programm.js";
import {ladeanzeige} from "./vorschau.js";
import "./buehne.js";
import "./zugang.js";

const canvas = document.getElementById("quiz");

// The program stopped with a fault: while it started, it did not load; once it ran, it stopped.
// Its reason stays in the attribute data-abbruch of <html>, for whoever looks into the page.
function stehenGeblieben(grund) {
  document.documentElement.dataset.abbruch = String(grund);
  if (!liefSchon())
    return fehler(ladefehler(grund));
  fehler([["Das Quiz ist mit einem Fehler stehen geblieben.", lernplattform.nachAbbruch()].filter(Boolean).join(" "),
          RAT.neu]);
}
// A fault in a call of the browser's into the program (an animation frame, in which every window
// is drawn) reaches the page alone: the runtime goes on as if the program ran.
window.addEventListener("error", (e) => {
  if (typeof WebAssembly === "object" && e.error instanceof WebAssembly.RuntimeError)
    stehenGeblieben(e.error);
});

// The program's own reports (plattform_web.cpp).
window.addEventListener("quizende", () => {
  zeige("ende");
  // Inside a learning platform the end has no button: a new attempt starts there.
  (document.querySelector("#ende button") ?? document.getElementById("ende")).focus();
});
window.addEventListener("quizstartfehler", (e) => fehler(["Das Quiz konnte nicht starten: " + e.detail, RAT.neu]));
document.getElementById("nochmal")?.addEventListener("click", () => location.reload());

export function starten() {
  if (lernplattform.schonBeendet)
    return zeige("ende");
  if (location.protocol === "file:")
    return fehler(["Die Seite ist als Datei geöffnet. Das Quiz muss von einem Webserver kommen "
                   + "(http:// oder https://), nicht aus dem Dateisystem.", "Öffnen Sie stattdessen die Adresse des Quiz auf dem Server."]);
  zeige("laden");
  let gezeigt;
  const programmGezeigt = new Promise((fertig) => {
    gezeigt = fertig;
  });
  programmStarten(canvas, lernplattform.stand, {
    imBrowserFehlt: (was) => fehler(IM_BROWSER_FEHLT[was]),
    fehlt: (datei, was) => fehler(dateiFehler(datei, was)),
    fehler: (grund) => {
      console.error(grund);
      fehler(ladefehler(grund));
    },
    // The program runs: it draws under the picture of its start window, which goes once the
    // window is on the canvas (vorschau.js); without a picture the canvas shows at once. Where
    // the page has said why the quiz cannot run, it stays said.
    laeuft: () => {
      if (istGemeldet())
        return;
      canvas.style.display = "block";
      ladeanzeige.laeuft(() => {
        zeige(null);
        if (!document.getElementById("zugang").contains(document.activeElement))
          canvas.focus({preventScroll: true});
        gezeigt();
      });
      offlineEinrichten(programmGezeigt);
    },
    abgestuerzt: stehenGeblieben,
  });
}
