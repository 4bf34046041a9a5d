/* exported fingerSenden */
function fingerSenden(x, y, folge) {
  const ziel = document.elementFromPoint(x, y);
  const finger = ([seite, schirm]) => new Touch({identifier: 41, target: ziel, clientX: x, clientY: y + seite,
    pageX: x + scrollX, pageY: y + seite + scrollY, screenX: 200, screenY: 500 + schirm});
  const senden = (art, i, liegt) => ziel.dispatchEvent(new TouchEvent(art, {bubbles: true, cancelable: true,
    composed: true, touches: liegt ? [finger(folge[i])] : [], targetTouches: liegt ? [finger(folge[i])] : [],
    changedTouches: [finger(folge[i])]}));
  senden("touchstart", 0, true);
  for (let i = 1; i < folge.length; i++)
    senden("touchmove", i, true);
  senden("touchend", folge.length - 1, false);
}
