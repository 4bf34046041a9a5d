/* exported zustand */
function zustand() {
  window.testZustand = null;
  navigator.serviceWorker.getRegistration().then(async (r) => {
    const z = (w) => w ? w.state : null;
    window.testZustand = {aktiv: z(r && r.active), wartend: z(r && r.waiting), neu: z(r && r.installing),
                          adresse: r && r.active ? r.active.scriptURL : null,
                          vorraete: await caches.keys(), gesteuert: !!navigator.serviceWorker.controller};
  }, (e) => window.testZustand = {fehler: String(e)});
}
