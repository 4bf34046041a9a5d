/* exported werte */
/* global quizWerte -- what it notes, window.quizWerte */
function werte() {
  window.quizWerte = [];
  new MutationObserver((aenderungen) => {
    for (const a of aenderungen) {
      const wert = a.target.getAttribute("aria-valuenow");
      if (a.target.id === "ladebalken" && wert !== null && wert !== a.oldValue)
        quizWerte.push([performance.now(), wert]);
    }
  }).observe(document, {subtree: true, attributes: true, attributeOldValue: true, attributeFilter: ["aria-valuenow"]});
}
