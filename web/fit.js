// "Fit to window": the whole window scaled by any factor so that it fills the
// browser's height or width, recomputed when the browser's window or zoom
// changes. Where a picture pixel covers at least one screen pixel it is
// drawn sharp (nearest pixel); below that, the picture is drawn again at the
// screen's own pixels with smoothing, so that no one-pixel line of it
// vanishes (nearest sampling drops whole rows and columns, the browser's
// scaling of a transformed canvas from half size down too).
// Returns what to call when the picture changed.
export function fitToWindow({ stage, scaler, fit, surface, view }) {
  const viewContext = view.getContext('2d', { alpha: false });
  let scale = 1;

  const screenScale = () => scale * window.devicePixelRatio;

  function redraw() {
    if (view.hidden) return;
    viewContext.imageSmoothingEnabled = true;
    viewContext.imageSmoothingQuality = 'high';
    viewContext.drawImage(surface, 0, 0, view.width, view.height);
  }

  function rescale() {
    const w = scaler.offsetWidth;
    const h = scaler.offsetHeight;
    scale = fit.checked ? Math.min(stage.clientWidth / w, stage.clientHeight / h) : 1;
    const left = fit.checked ? Math.max(0, (stage.clientWidth - w * scale) / 2) : 0;
    scaler.style.transform = scale === 1 && left === 0 ? '' : `translateX(${left}px) scale(${scale})`;
    scaler.dataset.scale = String(scale);
    scaler.style.setProperty('--window-scale', String(scale));  // the views' least size (style.css)
    stage.classList.toggle('fitted', fit.checked);
    const s = screenScale();
    const smooth = s < 1;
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
  const resized = new ResizeObserver(rescale);
  resized.observe(scaler);
  resized.observe(stage);  // below a toolbar that wraps, its height changes alone
  rescale();
  return redraw;
}
