// Without a network after the first visit: the service worker (offline.js) keeps the quiz's
// files. It is registered once the program runs, so that it takes them from the browser's cache
// rather than loading them a second time, and only where browsers allow one (HTTPS, or this
// machine): elsewhere the page works as it always did. A folder that is no app (a learning
// platform's package) has no worker.

import {emblemSkala, start} from "./anfang.js";
import {liefSchon} from "./anzeige.js";

// A newer build that took over while this page was still loading (another page let it): the
// page loads anew, all of it from that build. Once the program has been shown, the page keeps
// the files it runs.
navigator.serviceWorker?.addEventListener("controllerchange", () => {
  if (!liefSchon())
    location.reload();
});

// Registers the worker; gezeigt is a promise that the program has been shown. A newer build,
// found on this visit, is asked to take over only then, and starts at the next visit: this page
// has all its files, and a take-over before would load the page anew (above), the program
// downloaded and compiled twice and a press on the start window's picture lost.
export function offlineEinrichten(gezeigt) {
  if (!("serviceWorker" in navigator) || !document.querySelector("link[rel=manifest]"))
    return;
  const uebernehmen = (w) => w && gezeigt.then(() => w.state === "installed" && w.postMessage("uebernehmen"));
  const skalen = new URLSearchParams();
  if (emblemSkala)
    skalen.set("emblem", emblemSkala);
  if (start)
    skalen.set("start", start.skala);
  // A worker of this folder that runs already stays, at the address it came with: registered
  // at another (the page zoomed, another screen) the browser would install the same build again,
  // every file fetched and hashed anew. The browser looks for a new build at every visit itself;
  // the files of this scale the worker keeps when they are first asked for.
  navigator.serviceWorker.getRegistration()
    .then((reg) => reg && reg.active && new URL(reg.active.scriptURL).pathname === new URL("offline.js", location.href).pathname
      ? reg
      : navigator.serviceWorker.register("offline.js" + (String(skalen) ? "?" + skalen : "")))
    .then((reg) => {
      const beobachten = (w) => w && w.addEventListener("statechange", () => w.state === "installed" && uebernehmen(w));
      uebernehmen(reg.waiting);
      beobachten(reg.installing);
      reg.addEventListener("updatefound", () => beobachten(reg.installing));
    }, (grund) => console.info("Quiz: no offline use here:", String(grund)));
}
