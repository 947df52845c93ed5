// The window system's state (window_state() on the program's side) read
// into what the page draws: the main window, its menu and the running dialog.

// A face the browser may lack falls back as the program's own fonts do: a
// leading script word is dropped ("Greek Arial" is drawn as Arial, which the
// system maps to a metric-compatible sans).
function fontFamily(face) {
  const families = [];
  if (face) {
    families.push(face);
    const words = face.split(' ');
    if (words.length > 1) families.push(words.slice(1).join(' '));
  }
  families.push('Liberation Sans', 'Arial', 'sans-serif');
  return families.map((f) => (f.includes(' ') ? `"${f}"` : f)).join(', ');
}

function menuEntries(entries) {
  return (entries ?? []).map((e) => ({
    kind: e.kind,
    text: e.text ?? '',
    id: e.id,
    children: e.kind === 'popup' ? menuEntries(e.entries) : [],
  }));
}

function dialogModel(d, window) {
  const styles = window?.style ?? [];
  return {
    handle: d.handle,
    caption: d.caption,
    ...d.rect,
    enabled: window?.enabled ?? true,
    hasCaption: styles.includes('caption'),
    hasCloseBox: Boolean(d.close_box),
    focusId: d.focus ?? null,
    // Points at 96 pixels an inch: 8 points is an em of 11 pixels, which in
    // the sans faces gives the 6-pixel average character of the base units.
    font: { family: fontFamily(d.font?.face), px: Math.round(((d.font?.size ?? 8) * 4) / 3), bold: false },
    controls: d.controls.map((c) => ({
      handle: c.handle,
      kind: c.kind,
      id: c.id,
      text: c.text ?? '',
      ...c.rect,
      enabled: c.enabled,
      checked: Boolean(c.checked),
      min: c.min ?? 0,
      max: c.max ?? 0,
      pos: c.pos ?? 0,
      focused: d.focus !== null && d.focus !== undefined && c.id === d.focus,
    })),
  };
}

export function readState(s) {
  const windows = s.windows ?? [];
  const main = windows.find((w) => w.class !== 'dialog' && !w.owner);
  const dialogWindow = s.dialog ? windows.find((w) => w.handle === s.dialog.handle) : null;
  const dialogShown = s.dialog && (dialogWindow?.visible ?? true);
  return {
    main: main && {
      handle: main.handle,
      title: main.title,
      enabled: main.enabled,
      hasCloseBox: main.style.includes('sysmenu'),
    },
    menu: menuEntries(s.menu?.entries),
    dialogs: dialogShown ? [dialogModel(s.dialog, dialogWindow)] : [],
  };
}
