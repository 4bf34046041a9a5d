const alle = [...document.querySelectorAll('#zugang button, #zugang input[type=radio]')];
if (!alle.length)
  return null;
const e = alle[arguments[0] % alle.length];
if (arguments[1])
  e.click();
else
  e.focus();
return [e.tagName === 'BUTTON' ? 'knopf' : alle.filter((o) => o.tagName === 'INPUT').indexOf(e) + 1,
        e.textContent || e.getAttribute('aria-label')];
