// The touch layout's two panels in portrait, where only one has room below
// the picture: the open view's controls and the Readings, as two tabs
// (body data-panel). Opening a view shows its controls.
export function setUpTouchTabs(tabs) {
  const buttons = [...tabs.querySelectorAll('[role="tab"]')];
  let open = false;

  function select(tab) {
    for (const b of buttons) {
      const selected = b === tab;
      b.setAttribute('aria-selected', String(selected));
      b.tabIndex = selected ? 0 : -1;
    }
    document.body.dataset.panel = tab.id === 'tab-readings' ? 'readings' : 'view';
  }

  for (const b of buttons) b.addEventListener('click', () => select(b));
  tabs.addEventListener('keydown', (e) => {
    const step = { ArrowLeft: -1, ArrowRight: 1 }[e.key];
    if (!step) return;
    e.preventDefault();
    const next = buttons[(buttons.indexOf(document.activeElement) + step + buttons.length) % buttons.length];
    select(next);
    next.focus();
  });
  select(buttons[0]);
  return {
    // Whether the touch layout shows a view's panel.
    viewOpen(shown) {
      if (shown && !open) select(buttons[0]);
      open = shown;
      document.body.classList.toggle('sheet-open', shown);
    },
  };
}
