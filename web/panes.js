// The page's panes, as classic programs have them: the program's window
// (with its open view), the Readings and the toolbar. F6 moves the focus to
// the next pane and Shift+F6 to the one before; each pane gets the focus
// back where it last was (the window: in an open view, the control that has
// the window system's focus). Escape in the Readings goes back to the
// window, so that a dialog's Tab cycle never keeps the keyboard from the
// panel.
const focusable = 'button:not([hidden]):not([disabled]), a[href], input:not([hidden]), summary, [tabindex="0"]';

export class Panes {
  // windowFocus(): the element of the window pane to focus first (the open
  // view's focused control), or null.
  constructor({ window, readings, toolbar, canvas, windowFocus }) {
    this.panes = [window, readings, toolbar];
    this.canvas = canvas;
    this.windowFocus = windowFocus;
    this.last = new Map();  // pane -> the element focused in it last
    document.addEventListener('focusin', (e) => {
      const pane = this.paneOf(e.target);
      if (pane) this.last.set(pane, e.target);
    });
  }

  paneOf(element) {
    return this.panes.find((p) => p.contains(element)) ?? null;
  }

  shown(pane) {
    return !pane.hidden && pane.getClientRects().length > 0;
  }

  // The key is the panes': F6, Shift+F6, or Escape in the Readings.
  keyDown(e) {
    if (e.altKey || e.ctrlKey || e.metaKey) return false;
    if (e.key === 'F6') {
      this.move(e.shiftKey ? -1 : 1);
      return true;
    }
    if (e.key === 'Escape' && this.paneOf(document.activeElement) === this.panes[1]) {
      this.enter(this.panes[0]);
      return true;
    }
    return false;
  }

  move(step) {
    const here = this.panes.indexOf(this.paneOf(document.activeElement));
    const n = this.panes.length;
    for (let i = 1; i <= n; ++i) {
      const pane = this.panes[(((here < 0 ? 0 : here) + step * i) % n + n) % n];
      if (this.shown(pane) && this.enter(pane)) return;
    }
  }

  // Focuses the pane where it was; true when something there took the focus.
  enter(pane) {
    const isWindow = pane === this.panes[0];
    let last = this.last.get(pane);
    if (last && !last.isConnected) last = null;
    // Within the open view the focus is the window system's.
    const inView = isWindow && (!last || last.closest('.dialog')) ? this.windowFocus() : null;
    const candidates = [inView, last, ...pane.querySelectorAll(focusable), isWindow ? this.canvas : null];
    for (const target of candidates) {
      if (!target || !pane.contains(target) || target.getClientRects().length === 0) continue;
      target.focus();
      if (document.activeElement === target) return true;
    }
    return false;
  }
}
