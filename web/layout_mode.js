// The page's two layouts. "desktop" is the program's window as it is, with
// its dialogs floating over the picture. "touch", for a finger or a small
// screen, shows the picture across the width (portrait) or beside a side
// column (landscape), the open view as a touch panel (touch_sheet.js), and
// the window's caption and menu bar at a finger's size above the picture.
// The layout follows the device (a coarse pointer or a screen narrower than
// the window's menu and a picture can share) unless the start link's
// layout= or the toolbar's "Touch layout" chose one; the choice is kept for
// the tab.
import { layoutFrom } from './start_link.js';

const narrow = matchMedia('(max-width: 540px)');
const coarse = matchMedia('(pointer: coarse)');
const chosenKey = 'tunwel.layout';

// changed(layout): told after each later change of layout or orientation.
export function setUpLayout({ tool, windowBar, mainWindow, stage, scaler, changed }) {
  const titlebar = document.getElementById('main-titlebar');
  const menubar = document.getElementById('menubar');
  let chosen = layoutFrom(location.search) ?? sessionStorage.getItem(chosenKey);

  const layout = () => chosen ?? (coarse.matches || narrow.matches ? 'touch' : 'desktop');

  let shown = null;
  function apply(first = false) {
    const touch = layout() === 'touch';
    const body = document.body;
    const switched = shown !== layout();
    shown = layout();
    // On the root too, which the style sheet would otherwise find with :has(),
    // and then restyle at every change of the page's text.
    for (const e of [document.documentElement, body]) e.dataset.layout = layout();
    body.dataset.orientation = innerHeight > innerWidth ? 'portrait' : 'landscape';
    tool.setAttribute('aria-pressed', String(touch));
    // Out of the scaled window, the caption and the menu keep a finger's size.
    if (touch && titlebar.parentElement !== windowBar) windowBar.append(titlebar, menubar);
    if (!touch && titlebar.parentElement !== mainWindow) mainWindow.prepend(titlebar, menubar);
    windowBar.hidden = !touch;
    // The picture's room in portrait: the window's own proportions. Measured
    // only for the layout that uses it, since measuring lays the page out.
    if (touch) stage.style.setProperty('--window-ratio', String(scaler.offsetWidth / scaler.offsetHeight));
    if (!first) changed(layout());
    // The toolbar measures again whether its tools fit (toolbar_menu.js),
    // once the page has made what it tells of changes; the first time, it
    // measures in the page's first display frame anyway.
    if (switched && !first) setTimeout(() => window.dispatchEvent(new Event('resize')));
  }

  tool.addEventListener('click', () => {
    chosen = layout() === 'touch' ? 'desktop' : 'touch';
    sessionStorage.setItem(chosenKey, chosen);
    apply();
  });
  for (const query of [narrow, coarse]) query.addEventListener('change', () => apply());
  window.addEventListener('resize', () => apply());
  apply(true);
  return { touch: () => layout() === 'touch' };
}

// The window's pane for the page's pane keys (panes.js) as one element
// made of its parts: the stage and, in the touch layout, the caption and
// menu above it and the view's panel below or beside it.
export function paneOf(parts) {
  return {
    hidden: false,
    contains: (e) => parts.some((p) => p.contains(e)),
    querySelectorAll: (selector) => parts.flatMap((p) => [...p.querySelectorAll(selector)]),
    getClientRects: () => parts.flatMap((p) => [...p.getClientRects()]),
  };
}
