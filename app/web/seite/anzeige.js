// What the page shows on its desktop: the message while the program loads ("laden"), why it
// cannot run ("fehler"), that the quiz is over ("ende"), or the program's canvas (null). What it
// showed, in order, stands in the attribute data-verlauf of <html> too ("laden quiz ende"),
// where the browser tests read it.

const canvas = document.getElementById("quiz");
const verlauf = [];

export function zeige(id) {
  verlauf.push(id || "quiz");
  document.documentElement.dataset.verlauf = verlauf.join(" ");
  for (const teil of ["laden", "fehler", "ende"])
    document.getElementById(teil).hidden = teil !== id;
  document.getElementById("vorschau").hidden = id !== "laden";
  canvas.style.display = id === null ? "block" : "none";
}

// Whether the program's canvas has been shown: the program ran.
export const liefSchon = () => verlauf.includes("quiz");
