// Where the keys go. A message box (or a question of the page's own) takes
// Enter, Escape and Tab; F6 and Shift+F6 move between the page's panes, and
// Escape in the Readings goes back to the window (panes.js); the menu bar
// takes F10, Alt and its own keys; the active dialog takes its keys while
// the focus is in it (or nowhere), as the window
// system sees them: Enter, Escape, Tab and Shift+Tab, Space on a button, the
// arrows (a focused scroll bar's own keys, or moves within a group), and the
// keys of a focused scroll bar. Everything else is the browser's, so Tab
// walks the page's toolbar, the menu bar and the window as usual.
const arrows = { ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down' };

export function routeKeys({ modal, panes, menu, activeDialog, send }) {
  const dialogHasKeys = (dialog) => {
    const active = document.activeElement;
    return active === null || active === document.body || dialog.element.contains(active);
  };

  document.addEventListener('keydown', (e) => {
    if (modal()) {
      if (e.key === 'Enter' || e.key === 'Escape' || e.key === 'Tab') {
        e.preventDefault();
        modal().key(e.key);
      }
      return;
    }
    if (panes.keyDown(e) || menu.keyDown(e)) {
      e.preventDefault();
      return;
    }
    const dialog = activeDialog();
    if (!dialog || e.altKey || e.ctrlKey || e.metaKey || !dialogHasKeys(dialog)) return;
    const focused = dialog.focusedControl();
    if (e.key === 'Enter') send({ do: 'key', key: 'enter' });
    else if (e.key === 'Escape') send({ do: 'key', key: 'escape' });
    else if (e.key === 'Tab') send({ do: 'key', key: e.shiftKey ? 'backtab' : 'tab' });
    else if (focused?.bar && focused.bar.keyDown(e.key)) { /* the bar's own key */ }
    else if (arrows[e.key]) send({ do: 'key', key: arrows[e.key] });
    else if (e.key === ' ' && focused && !focused.bar) {
      if (!e.repeat) send({ do: 'click', id: focused.id });
    } else return;
    e.preventDefault();
  });

  document.addEventListener('keyup', (e) => {
    if (menu.keyUp(e)) {
      e.preventDefault();
      return;
    }
    const focused = activeDialog()?.focusedControl();
    if (focused?.bar && focused.bar.keyUp(e.key)) e.preventDefault();
  });
}
