// The page's one entry: it starts the loading at once (anfang.js) and then the rest of the page
// (seite.js), which starts the program. Should one of the page's own modules not load (missing,
// a web page in its place, damaged), no module of the rest runs, and the page says which file it
// is; the modules here are the few that the saying needs.

import {DATEIEN, PROGRAMM} from "./anfang.js";
import {ersterDateiFehler, fehler} from "./fehler.js";

// Scripts run: the page no longer needs what it says where none does (seite.css: #ohne-skript).
document.documentElement.classList.add("skript");

const programm = [PROGRAMM + ".js", PROGRAMM + ".wasm"];
import("./seite.js").then(
  (seite) => seite.starten(),
  () => fehler(ersterDateiFehler([...DATEIEN.keys()].filter((name) => !programm.includes(name)))));
