// The magnifier of the picture, on every device: the picture enlarged
// within the window's client area and panned there, the window and its
// dialogs as they were. Its levels are the fitted picture and whole numbers
// of CSS pixels to a picture pixel (1:1, 2×, 3×, 4×, 6×, 8×), so that a
// magnified picture pixel is a block of whole screen pixels, drawn sharp
// (the canvas is drawn nearest-pixel). "+" and "−" in the toolbar, Ctrl and
// the wheel, or + − 0 1 and the arrows while the picture has the focus
// step, reset and pan; on touch, two fingers pinch and pan (one pans a
// magnified picture), and the nearest level is taken when they are lifted.
// The level is announced.
const width = 1024;
const height = 768;
const cssLevels = [1, 2, 3, 4, 6, 8];
const near = (a, b) => Math.abs(a - b) < 1e-6;

export function setUpMagnifier({ client, surface, zoomIn, zoomOut, reset, level }) {
  let fitScale = 1;  // CSS pixels of the window to a picture pixel
  let factor = 1;    // the magnification over the fitted picture
  let pan = { x: 0, y: 0 };  // the picture pixel at the client area's top left
  const listeners = [];

  const levels = () => [1, ...cssLevels.map((l) => l / fitScale)].sort((a, b) => a - b)
    .filter((m, i, all) => m >= 1 - 1e-6 && (i === 0 || !near(m, all[i - 1])));

  function clamp() {
    pan.x = Math.min(Math.max(0, pan.x), width - width / factor);
    pan.y = Math.min(Math.max(0, pan.y), height - height / factor);
    if (factor === 1) pan = { x: 0, y: 0 };
  }

  function describe() {
    const css = factor * fitScale;
    if (near(factor, 1)) return 'fit';
    return near(css, 1) ? '1:1' : `${Number(css.toFixed(2))}×`;
  }

  function show(announce = true) {
    clamp();
    // Whole picture pixels at the top left, so that every block is whole.
    const x = factor === 1 ? 0 : Math.round(pan.x);
    const y = factor === 1 ? 0 : Math.round(pan.y);
    surface.style.transform = factor === 1 ? '' : `scale(${factor}) translate(${-x}px, ${-y}px)`;
    surface.style.clipPath = factor === 1 ? ''
      : `inset(${y}px ${width - x - width / factor}px ${height - y - height / factor}px ${x}px)`;
    client.classList.toggle('magnified', factor !== 1);
    client.dataset.magnification = String(factor * fitScale);
    reset.textContent = factor === 1 ? '1:1' : 'Fit';
    reset.disabled = factor === 1 && fitScale >= 1 - 1e-6;  // fitted, the picture is already 1:1 or larger
    zoomIn.disabled = factor >= levels().at(-1) - 1e-6;
    zoomOut.disabled = factor === 1;
    if (announce) level.textContent = `Picture: ${describe()}`;
    for (const changed of listeners) changed();
  }

  // To magnification m (over the fitted picture), keeping the picture point
  // `at` where it is on the screen (the middle of what is shown, unless told).
  function zoomTo(m, at = null) {
    const point = at ?? { x: pan.x + width / factor / 2, y: pan.y + height / factor / 2 };
    const next = Math.max(1, m);
    pan = { x: point.x - ((point.x - pan.x) * factor) / next, y: point.y - ((point.y - pan.y) * factor) / next };
    factor = next;
    show();
  }

  const step = (direction, at) => {
    const all = levels();
    const next = direction > 0 ? all.find((m) => m > factor + 1e-6) : all.findLast((m) => m < factor - 1e-6);
    if (next !== undefined) zoomTo(next, at);
  };
  const nearestLevel = () => levels().reduce((best, m) => (Math.abs(Math.log(m / factor)) < Math.abs(Math.log(best / factor)) ? m : best));

  // The picture pixel under a point of the screen.
  function pictureAt(clientX, clientY) {
    const r = surface.getBoundingClientRect();
    return { x: ((clientX - r.left) * width) / r.width, y: ((clientY - r.top) * height) / r.height };
  }

  function panBy(dx, dy) {
    pan = { x: pan.x + dx, y: pan.y + dy };
    show(false);
  }

  zoomIn.addEventListener('click', () => step(1));
  zoomOut.addEventListener('click', () => step(-1));
  reset.addEventListener('click', () => zoomTo(factor === 1 ? 1 / fitScale : 1));
  client.addEventListener('wheel', (e) => {
    if (!e.ctrlKey || e.deltaY === 0) return;
    e.preventDefault();
    step(e.deltaY < 0 ? 1 : -1, pictureAt(e.clientX, e.clientY));
  }, { passive: false });
  surface.addEventListener('keydown', (e) => {
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    const seen = width / factor / 8;
    const keys = {
      '+': () => step(1), '=': () => step(1), '-': () => step(-1), 0: () => zoomTo(1), 1: () => zoomTo(1 / fitScale),
      ArrowLeft: () => panBy(-seen, 0), ArrowRight: () => panBy(seen, 0), ArrowUp: () => panBy(0, -seen), ArrowDown: () => panBy(0, seen),
    };
    const key = keys[e.key];
    if (!key || (e.key.startsWith('Arrow') && factor === 1)) return;
    e.preventDefault();
    e.stopPropagation();
    key();
  });

  // Fingers: two pinch and pan, one pans what is magnified.
  const fingers = new Map();
  let gesture = null;
  const spread = () => {
    const [a, b] = [...fingers.values()];
    return { d: Math.hypot(a.x - b.x, a.y - b.y), x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
  };
  const startGesture = () => {
    const points = [...fingers.values()];
    const s = points.length === 2 ? spread() : { d: 0, ...points[0] };
    gesture = { ...s, factor, pan: { ...pan }, at: pictureAt(s.x, s.y) };
  };
  surface.addEventListener('pointerdown', (e) => {
    if (e.pointerType !== 'touch') return;
    surface.setPointerCapture(e.pointerId);
    fingers.set(e.pointerId, { x: e.clientX, y: e.clientY });
    startGesture();
  });
  surface.addEventListener('pointermove', (e) => {
    if (!fingers.has(e.pointerId) || !gesture) return;
    fingers.set(e.pointerId, { x: e.clientX, y: e.clientY });
    const r = surface.getBoundingClientRect();
    const perPixel = r.width / width / factor;  // screen pixels to a picture pixel at fit
    if (fingers.size === 2) {
      const s = spread();
      const next = Math.max(1, Math.min(levels().at(-1), (gesture.factor * s.d) / Math.max(1, gesture.d)));
      // The picture point between the fingers follows them.
      const shown = perPixel * next;
      const start = { x: gesture.at.x, y: gesture.at.y };
      factor = next;
      const origin = client.getBoundingClientRect();
      const edge = (client.clientLeft * origin.width) / client.offsetWidth;
      pan = { x: start.x - (s.x - origin.left - edge) / shown, y: start.y - (s.y - origin.top - edge) / shown };
      show(false);
    } else if (factor > 1) {
      const p = [...fingers.values()][0];
      pan = { x: gesture.pan.x - (p.x - gesture.x) / (perPixel * factor), y: gesture.pan.y - (p.y - gesture.y) / (perPixel * factor) };
      show(false);
    }
  });
  const lift = (e) => {
    if (!fingers.delete(e.pointerId)) return;
    if (fingers.size > 0) startGesture();
    else {
      gesture = null;
      const m = nearestLevel();
      if (!near(m, factor)) zoomTo(m);
      else show();
    }
  };
  surface.addEventListener('pointerup', lift);
  surface.addEventListener('pointercancel', lift);

  show(false);
  return {
    factor: () => factor,
    // Told the window's scale whenever Fit changes it; the level kept in CSS
    // pixels when magnified.
    fitted(scale) {
      if (near(scale, fitScale)) return;
      const css = factor * fitScale;
      fitScale = scale;
      factor = factor === 1 ? 1 : Math.max(1, css / scale);
      show(false);
    },
    changed: (listener) => listeners.push(listener),
  };
}
