/* exported mitschrift */
/* global quizTest -- what it notes, window.quizTest */
function mitschrift() {
  if (!window.quizTest) {
    window.quizTest = {gezeichnet: [], zugang: null, ansagen: []};
    // Each window drawn, and whether the page's picture still stood over it once the page had
    // heard of it (its listener may come after this one).
    addEventListener("quizgezeichnet", (e) => queueMicrotask(() => quizTest.gezeichnet.push(
        [Number(e.detail), !document.getElementById("vorschau").hidden])));
    addEventListener("quizzugang", (e) => { quizTest.zugang = JSON.parse(e.detail); });
    new MutationObserver(() => quizTest.ansagen.push(document.getElementById("ansage").textContent))
        .observe(document.getElementById("ansage"), {childList: true, characterData: true, subtree: true});
  }
}
