/* exported elemente */
function elemente() {
  const namen = (e) => e.getAttribute("aria-label") || e.textContent;
  return [...document.querySelectorAll("#zugang [data-art]")].map((e) => {
    const r = e.getBoundingClientRect();
    return [e.dataset.art, namen(e), [r.x, r.y, r.width, r.height].map(Math.round)];
  });
}
