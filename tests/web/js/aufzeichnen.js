/* exported aufzeichnen */
/* global affe -- the record it keeps, window.affe */
function aufzeichnen() {
  if (window.affe)
    return;
  const gewaehlt = (k, liste) => {
    if (k.art === "option")
      liste.push(!!k.gewaehlt);
    for (const c of k.kinder || [])
      gewaehlt(c, liste);
    return liste;
  };
  window.affe = {verlauf: [], zuletzt: performance.now(), fehler: [], eingaben: 0, losgelassen: [], leerlauf: 0};
  // When the browser last came round: a frame begun, and the tasks queued by then run. (Its idle
  // callback, where there is one, starved for half a minute on a busy machine.)
  const leerlauf = () => {
    affe.leerlauf = performance.now();
    requestAnimationFrame(() => setTimeout(leerlauf, 0));
  };
  leerlauf();
  addEventListener("quizzugang", (e) => {
    const stand = JSON.parse(e.detail);
    affe.verlauf.push(stand.fenster.map((f) => [f.name, f.anzeige,
        gewaehlt(f, []).flatMap((an, i) => an ? [i + 1] : []), f.beschreibung]));
    affe.zuletzt = performance.now();
  });
  addEventListener("quizende", () => {
    affe.verlauf.push("ende");
    affe.zuletzt = performance.now();
  });
  for (const art of ["pointerup", "keyup"]) {
    addEventListener(art, (e) => {
      if (e.isTrusted) {
        affe.eingaben++;
        affe.zuletzt = performance.now();
        affe.losgelassen.push(affe.zuletzt);
      }
    }, true);
  }
  const fehler = console.error;
  console.error = (...teile) => {
    affe.fehler.push(teile.map(String).join(" "));
    fehler.apply(console, teile);
  };
  // With the stack: a trap in the program names where it stood (numbers of the program's functions,
  // named in the report from the build's map).
  addEventListener("error", (e) => affe.fehler.push("error: " + e.message
    + (e.error && e.error.stack ? "; stack: " + e.error.stack.trim().split("\n").join(" | ") : "")));
  addEventListener("unhandledrejection", (e) => affe.fehler.push("unhandled rejection: " + e.reason));
}
