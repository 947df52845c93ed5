// The toolbar in a browser narrower than its tools need: they collapse into
// a "Tools" button that drops them down, one a line, so that nothing of the
// toolbar lies off screen. Whether they fit is measured with them laid out
// in a row, at every resize and whenever a tool is shown or hidden.
export function collapseToolbar(toolbar, button, tools) {
  const setOpen = (open) => {
    toolbar.classList.toggle('open', open);
    button.setAttribute('aria-expanded', String(open));
  };
  const fit = () => {
    toolbar.classList.remove('collapsed');
    const collapsed = toolbar.scrollWidth > toolbar.clientWidth;
    toolbar.classList.toggle('collapsed', collapsed);
    button.hidden = !collapsed;
    if (!collapsed) setOpen(false);
  };
  button.addEventListener('click', () => setOpen(!toolbar.classList.contains('open')));
  tools.addEventListener('click', (e) => { if (e.target.closest('button, a')) setOpen(false); });
  toolbar.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape' || !toolbar.classList.contains('open')) return;
    e.stopPropagation();
    setOpen(false);
    button.focus();
  });
  window.addEventListener('resize', fit);
  new MutationObserver(fit).observe(tools, { subtree: true, attributes: true, attributeFilter: ['hidden'] });
  fit();
}
