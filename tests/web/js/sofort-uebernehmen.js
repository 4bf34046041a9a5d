// Put into the page before it loads: counts the page's loads in this tab, and at the first one
// holds the page's program back until a new build has taken over, so that the take-over comes
// while the page loads, however slow or fast the machine. Each answer is read whole before the
// page gets it, and testBereit says when the page has all it asked for and waits: the test then
// asks the new build to take over, as the page itself does once it runs.
/* exported sofortUebernehmen */
function sofortUebernehmen() {
  const ladungen = Number(sessionStorage.getItem("testLadungen")) + 1;
  sessionStorage.setItem("testLadungen", ladungen);
  if (ladungen === 1) {
    const uebernommen = new Promise((fertig) => navigator.serviceWorker.addEventListener("controllerchange", () => {
      sessionStorage.setItem("testUebernommen", "1");
      fertig();
    }));
    let offen = 0, wartet = false;
    window.testBereit = () => wartet && offen === 0;
    const holen = window.fetch.bind(window);
    window.fetch = (...argumente) => {
      ++offen;
      return holen(...argumente).then((a) => a.arrayBuffer().then(
          (d) => new Response(d, {status: a.status, statusText: a.statusText, headers: a.headers})))
        .finally(() => --offen);
    };
    for (const name of ["compile", "compileStreaming", "instantiate", "instantiateStreaming"]) {
      const eigen = WebAssembly[name];
      WebAssembly[name] = (...argumente) => {
        wartet = true;
        return uebernommen.then(() => eigen.apply(WebAssembly, argumente));
      };
    }
  }
}
