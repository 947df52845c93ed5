// "Fit to window": the whole window scaled by any factor so that it fills the
// browser's height or width, recomputed when the browser's window changes,
// and enlarged by the browser's zoom: zoomed in, the window grows with the
// page's text and the stage pans (it scrolls) to show the rest. The zoom is
// the device pixels to a CSS pixel over those the tab began with (kept for
// the tab, so that a reload keeps it). Where a picture pixel covers at least
// one screen pixel it is drawn sharp (nearest pixel); below that, the
// fitted picture is drawn again at the screen's own pixels with smoothing,
// so that no one-pixel line of it vanishes (nearest sampling drops whole
// rows and columns, the browser's scaling of a transformed canvas from half
// size down too). The magnifier (magnifier.js) is told the scale, and
// `rescaled()` runs after each change of it.
// Returns { redraw (when the picture changed), rescale }.
const startRatioKey = 'tunwel.startPixelRatio';

export function fitToWindow({ stage, scaler, fit, surface, view, magnifier, rescaled }) {
  const viewContext = view.getContext('2d', { alpha: false });
  if (!sessionStorage.getItem(startRatioKey)) sessionStorage.setItem(startRatioKey, String(window.devicePixelRatio));
  const zoom = () => window.devicePixelRatio / Number(sessionStorage.getItem(startRatioKey));
  let scale = 1;

  const screenScale = () => scale * magnifier.factor() * window.devicePixelRatio;

  function redraw() {
    if (view.hidden) return;
    viewContext.imageSmoothingEnabled = true;
    viewContext.imageSmoothingQuality = 'high';
    viewContext.drawImage(surface, 0, 0, view.width, view.height);
  }

  function rescale() {
    const w = scaler.offsetWidth;
    const h = scaler.offsetHeight;
    scale = fit.checked ? Math.min(stage.clientWidth / w, stage.clientHeight / h) * zoom() : 1;
    const left = fit.checked ? Math.max(0, (stage.clientWidth - w * scale) / 2) : 0;
    scaler.style.transform = scale === 1 && left === 0 ? '' : `translateX(${left}px) scale(${scale})`;
    scaler.dataset.scale = String(scale);
    scaler.style.setProperty('--window-scale', String(scale));  // the views' least size (style.css), and what a box shown at the page's size undoes
    stage.classList.toggle('fitted', fit.checked && w * scale <= stage.clientWidth + 0.5 && h * scale <= stage.clientHeight + 0.5);
    magnifier.fitted(scale);
    rescaled();
    const s = screenScale();
    const smooth = s < 1 && magnifier.factor() === 1;
    view.hidden = !smooth;
    scaler.dataset.rendering = smooth ? 'smooth' : 'sharp';
    if (smooth) {
      const width = Math.round(surface.width * s);
      const height = Math.round(surface.height * s);
      if (view.width !== width || view.height !== height) {
        view.width = width;
        view.height = height;
      }
      redraw();
    }
  }

  fit.addEventListener('change', rescale);
  window.addEventListener('resize', rescale);
  // The zoom changes the device pixel ratio, sometimes without a resize.
  const watchZoom = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      rescale();
      watchZoom();
    }, { once: true });
  };
  watchZoom();
  // Its first notice fits the window, in the first display frame, the page
  // laid out: fitted now, the page still being built was laid out for it.
  const resized = new ResizeObserver(rescale);
  resized.observe(scaler);
  resized.observe(stage);  // below a toolbar that wraps, its height changes alone
  magnifier.changed(rescale);
  return { redraw, rescale };
}
