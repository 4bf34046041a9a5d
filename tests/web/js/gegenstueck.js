/* exported gegenstueck */
function gegenstueck() {
  const w = document.getElementById('zugang'), c = document.getElementById('quiz');
  if (!w || !c || !(document.documentElement.dataset.verlauf || '').split(' ').includes('quiz'))
    return [];  // the page is still being loaded (showing the build's picture of the start window): no window yet
  const cr = c.getBoundingClientRect();
  const text = (e) => e ? e.textContent : null;
  const fokus = document.getElementById(c.getAttribute('aria-activedescendant') || '-');
  return [...w.children].map((d) => {
    const r = d.getBoundingClientRect();
    const optionen = [...d.querySelectorAll('input[type=radio]')];
    return {
      id: d.dataset.knoten, anzeige: d.dataset.anzeige, rolle: d.getAttribute('role'),
      titel: d.getAttribute('aria-label'),
      beschreibung: text(document.getElementById(d.getAttribute('aria-describedby'))),
      ort: [r.left - cr.left, r.top - cr.top, r.width, r.height],
      texte: [...d.querySelectorAll('p')].map(text),
      knopf: text(d.querySelector('button')),
      optionen: optionen.map((o) => [o.getAttribute('aria-label'), o.dataset.gewaehlt === 'true']),
      fokus: fokus && d.contains(fokus) ? (fokus.tagName === 'BUTTON' ? 'knopf' : optionen.indexOf(fokus) + 1) : null,
    };
  });
}
