// Put into the page before it loads: counts the page's loads in this tab, and at the first one
// lets a new build that waits take over once the page is parsed (the page before it in the tab
// is gone then), before the page has its program.
const ladungen = Number(sessionStorage.getItem("testLadungen")) + 1;
sessionStorage.setItem("testLadungen", ladungen);
if (ladungen === 1) {
  addEventListener("DOMContentLoaded", () => navigator.serviceWorker.getRegistration().then(
      (r) => r && r.waiting && r.waiting.postMessage("uebernehmen")));
}
