/* exported neuerWorker */
function neuerWorker() {
  window.testNeu = [];
  navigator.serviceWorker.getRegistration().then((r) => {
    const folgen = (w) => w && w.addEventListener("statechange", () => window.testNeu.push(w.state));
    folgen(r.installing);
    r.addEventListener("updatefound", () => folgen(r.installing));
  });
}
