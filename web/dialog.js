// A dialog of the window system as a floating window over the client area:
// built from the controls in the window state, drawn where the state puts
// them, and draggable by its caption, with a mouse or a finger (a move of
// the page's own, the program does not hear of it). Every press becomes an
// action for the program. Drawn larger than the window's scale (a mouse
// where Fit shrinks the window: style.css), it is moved in as far as it
// would pass the client area's right or bottom edge, so that a small
// browser window does not cut its lower controls off.
//
// The control that has the window system's focus is the page's focused
// element (a roving tabindex) while the focus is in the dialog, so screen
// readers follow it; names, roles and values come from the template
// (names.js). A focused push button is the default one while it has the focus.
import { describeControls } from './names.js';
import { ScrollBar } from './scrollbar.js';
import { setLabel } from './text.js';
import { el, setAttribute, setProperty } from './view_tree.js';

const textAlign = { ltext: 'left', rtext: 'right', ctext: 'centre' };
const isPushButton = (kind) => kind === 'pushbutton' || kind === 'defpushbutton';
const finePointer = matchMedia('(pointer: fine)');

// How many of the window's pixels a pixel of the dialog covers (style.css).
function drawnLarger(layer) {
  const scale = Number(layer.closest('#scaler')?.dataset.scale) || 1;
  return finePointer.matches ? Math.max(1, 1 / scale) : 1;
}

const takesFocus = (kind) => isPushButton(kind) || kind === 'autoradiobutton' || kind === 'autocheckbox' || kind === 'hscrollbar';

export class DialogView {
  // returnFocus: what gets the focus when the dialog goes while it has it.
  constructor(handle, send, returnFocus) {
    this.handle = handle;
    this.send = send;
    this.returnFocus = returnFocus;
    this.offset = { x: 0, y: 0 };  // where the user dragged it
    this.controls = new Map();
    this.focusedId = null;
    this.shown = false;  // the first state takes the focus, as a dialog that opens does

    this.title = el('span', { class: 'title', 'aria-hidden': 'true' });  // the dialog's name already
    this.closeBox = el('button', { class: 'caption-button close', title: 'Close', 'aria-label': 'Close', tabindex: '-1' }, '×');
    this.closeBox.addEventListener('click', () => this.send({ do: 'close', window: this.handle }));
    this.titlebar = el('div', { class: 'titlebar' }, this.title, this.closeBox);
    this.client = el('div', { class: 'dialog-client' });
    this.element = el('div', { class: 'window frame dialog', role: 'dialog', 'data-handle': String(handle) },
      this.titlebar, this.client);
    this.makeDraggable();
    // Its size and the client area's, read where they are laid out anyway.
    this.size = null;
    this.room = null;
    new ResizeObserver(() => {
      const layer = this.element.parentElement;
      if (!layer) return;
      this.size = { w: this.element.offsetWidth, h: this.element.offsetHeight };
      this.room = { w: layer.clientWidth, h: layer.clientHeight };
      this.place();
    }).observe(this.element);
  }

  update(d) {
    this.model = d;
    setProperty(this.title, 'textContent', d.caption);
    setAttribute(this.element, 'aria-label', d.caption);
    setProperty(this.titlebar, 'hidden', !d.hasCaption);
    setProperty(this.closeBox, 'hidden', !d.hasCloseBox);
    this.element.classList.toggle('inactive', !d.enabled);
    Object.assign(this.client.style, {
      width: `${d.w}px`,
      height: `${d.h}px`,
      fontFamily: d.font.family,
      fontSize: `${d.font.px}px`,
      fontWeight: d.font.bold ? 'bold' : 'normal',
    });
    this.place();
    const seen = new Set();
    const views = d.controls.map((c, index) => {
      const key = c.handle ?? `#${index}`;
      seen.add(key);
      let view = this.controls.get(key);
      if (!view || view.kind !== c.kind) {
        if (view) view.element.remove();
        view = this.makeControl(c);
        view.element.id = `control-${this.handle}-${String(key).replace('#', 'n')}`;
        this.controls.set(key, view);
        this.client.append(view.element);
      }
      this.updateControl(view, c);
      return view;
    });
    for (const [key, view] of this.controls) {
      if (!seen.has(key)) {
        view.element.remove();
        this.controls.delete(key);
      }
    }
    this.focusedId = d.focusId;
    this.describe(d.controls, views);
    this.showDefault(d.controls, views);
    this.followFocus(views.find((v) => v.focused && takesFocus(v.kind)));
  }

  // Names, value texts and groups, by the template.
  describe(controls, views) {
    const owned = new Map();
    const entries = describeControls(controls);
    entries.forEach((entry, i) => {
      const view = views[i];
      if (view.bar) {
        const value = entry.value >= 0 ? controls[entry.value].text.trim() : '';
        view.bar.describe(entry.name, value && entry.unit ? `${value} ${entry.unit}` : value);
      } else if (isPushButton(view.kind)) setAttribute(view.element, 'aria-label', entry.name);
      else if (entry.rowLabel) setAttribute(view.element, 'aria-hidden', 'true');
      if (entry.group >= 0) {
        if (!owned.has(entry.group)) owned.set(entry.group, []);
        owned.get(entry.group).push(view);
      }
    });
    views.forEach((view, i) => {
      if (view.kind !== 'groupbox') return;
      const held = owned.get(i) ?? [];
      const focusable = held.filter((v) => takesFocus(v.kind));
      const radios = focusable.length > 0 && focusable.every((v) => v.kind === 'autoradiobutton');
      setAttribute(view.element, 'role', radios ? 'radiogroup' : 'group');
      setAttribute(view.element, 'aria-label', entries[i].name);
      setAttribute(view.element, 'aria-owns', held.map((v) => v.element.id).join(' '));
      // Read where the box begins: before the first control it holds.
      const first = held[0]?.element;
      if (first && view.element.compareDocumentPosition(first) & Node.DOCUMENT_POSITION_PRECEDING)
        this.client.insertBefore(view.element, first);
    });
  }

  // The focused push button is the default while it has the focus; without
  // one, the template's default push button is.
  showDefault(controls, views) {
    const focused = views.find((v) => v.focused && isPushButton(v.kind));
    views.forEach((view) => {
      if (!isPushButton(view.kind)) return;
      view.element.classList.toggle('default', focused ? view === focused : view.kind === 'defpushbutton');
    });
  }

  // The platform's focused control is the one Tab stop; it takes the page's
  // focus when the dialog opens and whenever the focus is in the dialog (or
  // nowhere). A tab index is set only when it changes: setting it restyles
  // the dialog, a good part of the page's time on each step of a drag.
  followFocus(focused) {
    for (const view of this.controls.values()) {
      const tabIndex = view === focused ? 0 : -1;
      if (takesFocus(view.kind) && view.element.tabIndex !== tabIndex) view.element.tabIndex = tabIndex;
    }
    const active = document.activeElement;
    const ours = !this.shown || active === null || active === document.body || this.element.contains(active);
    this.shown = true;
    if (focused && ours && active !== focused.element && this.element.isConnected) focused.element.focus({ preventScroll: true });
  }

  // Leaves the page; the focus, if it was here, goes back to the window.
  remove() {
    const had = this.element.contains(document.activeElement);
    this.element.remove();
    if (had) this.returnFocus.focus({ preventScroll: true });
  }

  // Where the state and the user's drag put it, moved in where it is drawn
  // larger and would pass the client area's edge (not past its top left).
  place() {
    if (!this.model) return;
    let left = this.model.x + this.offset.x;
    let top = this.model.y + this.offset.y;
    const layer = this.element.parentElement;
    const larger = layer && this.size ? drawnLarger(layer) : 1;
    if (larger > 1) {
      const within = (at, size, room) => Math.max(Math.min(at, 0), Math.min(at, room - size * larger));
      left = within(left, this.size.w, this.room.w);
      top = within(top, this.size.h, this.room.h);
    }
    setProperty(this.element.style, 'left', `${left}px`);
    setProperty(this.element.style, 'top', `${top}px`);
  }

  makeControl(c) {
    if (c.kind === 'hscrollbar') {
      const bar = new ScrollBar(c.id, this.send);
      return { kind: c.kind, element: bar.element, bar };
    }
    const view = { kind: c.kind };
    if (isPushButton(c.kind)) {
      view.element = view.label = el('div', { class: 'control pushbutton', role: 'button' });
    } else if (c.kind === 'autoradiobutton' || c.kind === 'autocheckbox') {
      const role = c.kind === 'autoradiobutton' ? 'radio' : 'checkbox';
      view.label = el('span');
      view.element = el('div', { class: `control ${role}`, role }, el('span', { class: 'mark' }), view.label);
    } else if (c.kind === 'groupbox') {
      view.label = el('span', { class: 'label', 'aria-hidden': 'true' });  // the group's name already
      view.element = el('div', { class: 'control groupbox' }, view.label);
    } else {
      view.element = view.label = el('div', { class: `control text ${textAlign[c.kind] ?? 'left'}` });
    }
    if (takesFocus(c.kind)) {
      view.element.tabIndex = -1;
      view.element.addEventListener('click', () => {
        if (view.enabled) this.send({ do: 'click', id: view.id });
      });
    }
    return view;
  }

  updateControl(view, c) {
    view.id = c.id;
    view.enabled = c.enabled;
    view.focused = c.focused;
    if (view.bar) {
      view.bar.update(c);
    } else {
      Object.assign(view.element.style, { left: `${c.x}px`, top: `${c.y}px`, width: `${c.w}px`, height: `${c.h}px` });
      if (view.text !== c.text) {
        view.text = c.text;
        setLabel(view.label, c.text);
        if (c.kind === 'groupbox') setProperty(view.label, 'hidden', c.text === '');
      }
      view.element.classList.toggle('checked', c.checked);
      if (c.kind === 'autoradiobutton' || c.kind === 'autocheckbox')
        setAttribute(view.element, 'aria-checked', c.checked);
      view.element.classList.toggle('disabled', !c.enabled);
      if (takesFocus(c.kind)) setAttribute(view.element, 'aria-disabled', !c.enabled);
    }
    setAttribute(view.element, 'data-id', c.id);
    view.element.classList.toggle('focused', c.focused);
  }

  // The control that has the window system's focus.
  focusedControl() {
    for (const view of this.controls.values()) if (view.focused) return view;
    return null;
  }

  // A mouse, a pen or a finger (the caption takes no touch gestures of the
  // browser's: touch-action in the style sheet).
  makeDraggable() {
    let start = null;
    this.titlebar.addEventListener('pointerdown', (e) => {
      if (!e.isPrimary || e.button !== 0 || e.target === this.closeBox) return;
      e.preventDefault();
      this.titlebar.setPointerCapture(e.pointerId);
      // The window's scale, which the offset is in (the dialog may be drawn larger).
      const layer = this.element.parentElement;
      const scale = layer.getBoundingClientRect().width / layer.offsetWidth || 1;
      start = { x: e.clientX, y: e.clientY, offset: { ...this.offset }, scale, pointer: e.pointerId };
    });
    this.titlebar.addEventListener('pointermove', (e) => {
      if (!start || e.pointerId !== start.pointer) return;
      this.offset = {
        x: start.offset.x + (e.clientX - start.x) / start.scale,
        y: start.offset.y + (e.clientY - start.y) / start.scale,
      };
      this.place();
    });
    const stop = () => { start = null; };
    this.titlebar.addEventListener('pointerup', stop);
    this.titlebar.addEventListener('pointercancel', stop);
  }
}
