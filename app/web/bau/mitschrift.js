// Run before the page's own scripts while the start window is photographed (startbild.py): the
// program's own reports of the start window's frame and of the windows drawn so far.
window.quizMitschrift = {rahmen: null, gezeichnet: 0};
addEventListener("quizfenstergroesse", (e) => {
  if (!window.quizMitschrift.rahmen)
    window.quizMitschrift.rahmen = e.detail.split(" ").map(Number);
});
addEventListener("quizgezeichnet", () => {
  window.quizMitschrift.gezeichnet += 1;
});
