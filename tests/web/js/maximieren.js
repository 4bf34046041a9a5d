// A click at (x, y) of the canvas, as the mouse's pointer events; with "weiter", Space in the
// browser's next task, on the focused "Weiter >".
/* exported maximieren */
function maximieren(x, y, weiter) {
  const c = document.getElementById("quiz");
  const r = c.getBoundingClientRect();
  const zeiger = (art) => c.dispatchEvent(new PointerEvent(art, {
    bubbles: true, cancelable: true, view: window, pointerId: 1, pointerType: "mouse", isPrimary: true,
    clientX: r.left + x, clientY: r.top + y, screenX: r.left + x, screenY: r.top + y,
    button: 0, buttons: art === "pointerdown" ? 1 : 0}));
  const taste = (art) => c.dispatchEvent(new KeyboardEvent(art, {
    bubbles: true, cancelable: true, key: " ", code: "Space", keyCode: 32, which: 32}));
  zeiger("pointerdown");
  zeiger("pointerup");
  if (weiter)
    setTimeout(() => { taste("keydown"); taste("keyup"); }, 0);
}
