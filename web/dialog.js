// A dialog of the window system as a floating window over the client area:
// built from the controls in the window state, drawn where the state puts
// them, and draggable by its caption (a move of the page's own, the program
// does not hear of it). Every press becomes an action for the program.
import { ScrollBar } from './scrollbar.js';
import { setLabel } from './text.js';

const textAlign = { ltext: 'left', rtext: 'right', ctext: 'centre' };

export class DialogView {
  constructor(handle, send) {
    this.handle = handle;
    this.send = send;
    this.offset = { x: 0, y: 0 };  // where the user dragged it
    this.controls = new Map();
    this.focusedId = null;

    this.element = document.createElement('div');
    this.element.className = 'window frame dialog';
    this.element.setAttribute('role', 'dialog');
    this.element.dataset.handle = String(handle);
    this.titlebar = document.createElement('div');
    this.titlebar.className = 'titlebar';
    this.title = document.createElement('span');
    this.title.className = 'title';
    this.closeBox = document.createElement('button');
    this.closeBox.className = 'caption-button close';
    this.closeBox.textContent = '×';
    this.closeBox.title = 'Close';
    this.closeBox.tabIndex = -1;
    this.closeBox.addEventListener('click', () => this.send({ do: 'close', window: this.handle }));
    this.titlebar.append(this.title, this.closeBox);
    this.client = document.createElement('div');
    this.client.className = 'dialog-client';
    this.element.append(this.titlebar, this.client);
    this.makeDraggable();
  }

  update(d) {
    this.model = d;
    this.title.textContent = d.caption;
    this.element.setAttribute('aria-label', d.caption);
    this.titlebar.hidden = !d.hasCaption;
    this.closeBox.hidden = !d.hasCloseBox;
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
    d.controls.forEach((c, index) => {
      const key = c.handle ?? `#${index}`;
      seen.add(key);
      let view = this.controls.get(key);
      if (!view || view.kind !== c.kind) {
        if (view) view.element.remove();
        view = this.makeControl(c);
        this.controls.set(key, view);
        this.client.append(view.element);
      }
      this.updateControl(view, c);
    });
    for (const [key, view] of this.controls) {
      if (!seen.has(key)) {
        view.element.remove();
        this.controls.delete(key);
      }
    }
    this.focusedId = d.focusId;
  }

  place() {
    const { x, y } = this.model;
    this.element.style.left = `${x + this.offset.x}px`;
    this.element.style.top = `${y + this.offset.y}px`;
  }

  makeControl(c) {
    if (c.kind === 'hscrollbar') {
      const bar = new ScrollBar(c.id, this.send);
      return { kind: c.kind, element: bar.element, bar };
    }
    const el = document.createElement('div');
    el.className = 'control';
    const view = { kind: c.kind, element: el };
    if (c.kind === 'pushbutton' || c.kind === 'defpushbutton') {
      el.classList.add('pushbutton');
      if (c.kind === 'defpushbutton') el.classList.add('default');
      el.setAttribute('role', 'button');
      view.label = el;
    } else if (c.kind === 'autoradiobutton' || c.kind === 'autocheckbox') {
      el.classList.add(c.kind === 'autoradiobutton' ? 'radio' : 'checkbox');
      el.setAttribute('role', c.kind === 'autoradiobutton' ? 'radio' : 'checkbox');
      const mark = document.createElement('span');
      mark.className = 'mark';
      view.label = document.createElement('span');
      el.append(mark, view.label);
    } else if (c.kind === 'groupbox') {
      el.classList.add('groupbox');
      view.label = document.createElement('span');
      view.label.className = 'label';
      el.append(view.label);
    } else {
      el.classList.add('text', textAlign[c.kind] ?? 'left');
      view.label = el;
    }
    if (el.getAttribute('role')) {
      el.addEventListener('click', () => {
        if (view.enabled) this.send({ do: 'click', id: view.id });
      });
    }
    return view;
  }

  updateControl(view, c) {
    view.id = c.id;
    view.enabled = c.enabled;
    if (view.bar) {
      view.bar.update(c);
    } else {
      Object.assign(view.element.style, { left: `${c.x}px`, top: `${c.y}px`, width: `${c.w}px`, height: `${c.h}px` });
      if (view.text !== c.text) {
        view.text = c.text;
        setLabel(view.label, c.text);
        if (c.kind === 'groupbox') view.label.hidden = c.text === '';
      }
      view.element.classList.toggle('checked', c.checked);
      if (c.kind === 'autoradiobutton' || c.kind === 'autocheckbox')
        view.element.setAttribute('aria-checked', String(c.checked));
      view.element.classList.toggle('disabled', !c.enabled);
      view.element.setAttribute('aria-disabled', String(!c.enabled));
    }
    view.element.dataset.id = String(c.id);
    view.element.classList.toggle('focused', c.focused);
  }

  // The control that has the window system's focus.
  focusedControl() {
    for (const view of this.controls.values()) if (view.element.classList.contains('focused')) return view;
    return null;
  }

  makeDraggable() {
    let start = null;
    this.titlebar.addEventListener('pointerdown', (e) => {
      if (e.button !== 0 || e.target === this.closeBox) return;
      e.preventDefault();
      this.titlebar.setPointerCapture(e.pointerId);
      const r = this.element.getBoundingClientRect();
      const scale = r.width / this.element.offsetWidth || 1;
      start = { x: e.clientX, y: e.clientY, offset: { ...this.offset }, scale };
    });
    this.titlebar.addEventListener('pointermove', (e) => {
      if (!start) return;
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
