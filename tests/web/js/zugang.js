/* exported zugang */
function zugang(nummer, ausloesen) {
  const alle = [...document.querySelectorAll('#zugang button, #zugang input[type=radio]')];
  if (!alle.length)
    return null;
  const e = alle[nummer % alle.length];
  if (ausloesen)
    e.click();
  else
    e.focus();
  return [e.tagName === 'BUTTON' ? 'knopf' : alle.filter((o) => o.tagName === 'INPUT').indexOf(e) + 1,
          e.textContent || e.getAttribute('aria-label')];
}
