// The toolbar's rows: where its tools do not fit in one row they wrap onto a
// second; where even two rows would not hold them (one, with a finger as
// the pointer) they collapse into a "Tools" button that drops them down,
// one a line, so that nothing of the toolbar lies off screen. Rows of their
// own (the replay's controls, the recordings' note) are not counted. The rows are
// counted with the tools laid out wrapping, in the display frame after a
// resize or a tool shown or hidden. The toolbar's height is kept in the CSS variable
// --toolbar-height, which places the stage and the Readings below it.
const coarse = matchMedia('(pointer: coarse)');

// How many rows the laid-out items stand in: an item begins a row when it
// lies below every item of the row before.
function rows(items) {
  let count = 0;
  let bottom = -Infinity;
  for (const item of items) {
    const r = item.getBoundingClientRect();
    if (r.height === 0) continue;
    if (r.top >= bottom - 1) {
      ++count;
      bottom = r.bottom;
    } else {
      bottom = Math.max(bottom, r.bottom);
    }
  }
  return count;
}

export function collapseToolbar(toolbar, button, tools) {
  const setOpen = (open) => {
    toolbar.classList.toggle('open', open);
    button.setAttribute('aria-expanded', String(open));
  };
  const keepHeight = () => {
    document.documentElement.style.setProperty('--toolbar-height', `${toolbar.offsetHeight}px`);
  };
  const fit = () => {
    toolbar.classList.remove('collapsed');
    const items = [...toolbar.children].filter((c) => !c.classList.contains('own-row'))
      .flatMap((c) => (c === tools ? [...tools.children] : [c]));
    const collapsed = rows(items) > (coarse.matches ? 1 : 2);
    toolbar.classList.toggle('collapsed', collapsed);
    if (button.hidden === collapsed) button.hidden = !collapsed;  // a mutation even when unchanged
    if (!collapsed) setOpen(false);
    keepHeight();
  };
  // Once a display frame, before it is drawn: counting the rows lays the page
  // out, which each tool shown or hidden as the page starts asked for anew.
  let frame = 0;
  const refit = () => {
    if (!frame) frame = requestAnimationFrame(() => { frame = 0; fit(); });
  };
  button.addEventListener('click', () => setOpen(!toolbar.classList.contains('open')));
  tools.addEventListener('click', (e) => { if (e.target.closest('button, a')) setOpen(false); });
  toolbar.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape' || !toolbar.classList.contains('open')) return;
    e.stopPropagation();
    setOpen(false);
    button.focus();
  });
  window.addEventListener('resize', refit);
  coarse.addEventListener('change', refit);
  new MutationObserver(refit).observe(toolbar, { subtree: true, childList: true, attributes: true, attributeFilter: ['hidden'] });
  new ResizeObserver(keepHeight).observe(toolbar);
  refit();
}
