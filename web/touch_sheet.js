// The open view as a touch panel: the dialog's own controls, laid out for a
// finger instead of at the template's places, each sending the same action
// as the dialog's (a press is a click of its id, a bar the same scroll bar
// with its notifications). The template's group boxes become titled groups,
// its rows stay rows; a bar runs across the panel beside its label and the
// number the program shows with its unit (under them where there is no
// room), and its arrows are the fine steps. Names come from the template as in the dialog (names.js).
// A group of radio buttons is one Tab stop, its checked button; the arrows
// move to the next or previous button and press it, as in the dialog.
import { describeControls } from './names.js';
import { ScrollBar } from './scrollbar.js';
import { plainText, setLabel } from './text.js';
import { el, setProperty } from './view_tree.js';

const barHeight = 44;
const statics = new Set(['ltext', 'rtext', 'ctext']);
const isPushButton = (kind) => kind === 'pushbutton' || kind === 'defpushbutton';
const middle = (c) => c.y + c.h / 2;
const arrowSteps = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };
const radiosOf = (group) => [...group.querySelectorAll('[role="radio"]')];

// The arrows in a group of radio buttons: the next or previous enabled one
// (round the ends) takes the focus and is pressed.
function arrowInGroup(e, group) {
  const step = arrowSteps[e.key];
  const radios = radiosOf(group).filter((r) => r === e.target || r.getAttribute('aria-disabled') !== 'true');
  const at = radios.indexOf(e.target);
  if (step === undefined || at < 0 || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
  e.preventDefault();
  const next = radios[(at + step + radios.length) % radios.length];
  next.focus();
  next.click();
}
// A bar as wide as its row (whole pixels, so that the positions a drag
// covers follow the width shown), with room for its thumb to travel.
const barWidth = (bar) => Math.max(4 * barHeight, Math.floor(bar.parentElement?.clientWidth ?? 0));

// The controls of one container (indices) in rows, top to bottom: those
// whose middles lie within half the taller's height of the row's first.
function rows(controls, indices) {
  const sorted = [...indices].sort((a, b) => middle(controls[a]) - middle(controls[b]));
  const out = [];
  for (const i of sorted) {
    const row = out.at(-1);
    const first = row && controls[row[0]];
    if (row && Math.abs(middle(controls[i]) - middle(first)) <= Math.max(first.h, controls[i].h) / 2) row.push(i);
    else out.push([i]);
  }
  return out.map((row) => row.sort((a, b) => controls[a].x - controls[b].x));
}

export class TouchSheet {
  // element: the panel; returnFocus: what gets the focus when the view ends
  // while the panel has it.
  constructor(element, send, returnFocus) {
    this.element = element;
    this.send = send;
    this.returnFocus = returnFocus;
    this.handle = null;
    this.views = new Map();  // control index -> { element, update(c) }
    // A bar follows the width of its place.
    this.resized = new ResizeObserver((seen) => {
      for (const { target } of seen) {
        const view = [...this.views.values()].find((v) => v.element === target);
        if (view?.state) view.update(view.state);
      }
    });
  }

  // The dialog shown, or null when no view is open.
  show(d) {
    if (!d) {
      this.close();
      return;
    }
    if (d.handle !== this.handle) this.build(d);
    this.model = d;
    d.controls.forEach((c, i) => this.views.get(i)?.update(c));
    for (const group of this.element.querySelectorAll('[role="radiogroup"]')) {
      const radios = radiosOf(group);
      const stop = radios.find((r) => r.getAttribute('aria-checked') === 'true') ?? radios[0];
      for (const r of radios) setProperty(r, 'tabIndex', r === stop ? 0 : -1);
    }
  }

  // The control the keyboard starts at: the first of the panel.
  firstControl() {
    return this.element.querySelector('button:not([tabindex="-1"]), [role="slider"]');
  }

  close() {
    if (this.handle === null) return;
    const had = this.element.contains(document.activeElement);
    this.handle = null;
    this.views.clear();
    this.resized.disconnect();
    this.element.replaceChildren();
    this.element.hidden = true;
    if (had) this.returnFocus.focus({ preventScroll: true });
  }

  build(d) {
    this.handle = d.handle;
    this.views.clear();
    this.resized.disconnect();
    const { controls } = d;
    const entries = describeControls(controls);
    const unitOf = new Map();  // a bar's value text -> the bar's unit
    entries.forEach((e) => { if (e.value >= 0) unitOf.set(e.value, e.unit); });
    const children = new Map();  // container index (-1: the panel) -> its control indices
    controls.forEach((_, i) => {
      const group = entries[i].group;
      if (!children.has(group)) children.set(group, []);
      children.get(group).push(i);
    });
    const fill = (container, index) => {
      for (const row of rows(controls, children.get(index) ?? [])) {
        const bar = row.find((i) => controls[i].kind === 'hscrollbar');
        const items = row.map((i) => this.make(controls[i], i, entries[i], unitOf.get(i), fill));
        if (bar === undefined) container.append(el('div', { class: 'sheet-row' }, ...items));
        else {
          const barItem = items[row.indexOf(bar)];
          container.append(el('div', { class: 'sheet-bar-row' },
            el('div', { class: 'sheet-row' }, ...items.filter((x) => x !== barItem)), barItem));
        }
      }
    };
    const title = el('h2', { class: 'sheet-title' }, d.caption);
    this.element.replaceChildren(title);
    this.element.setAttribute('aria-label', d.caption);
    fill(this.element, -1);
    this.element.hidden = false;
  }

  // The view of control c (index i; unit: of the bar whose value it shows),
  // kept for its updates; fill(container, i) lays out what a group box holds.
  make(c, i, entry, unit, fill) {
    let view;
    if (c.kind === 'groupbox') {
      const box = el('fieldset', { class: 'sheet-group' }, el('legend', {}, plainText(c.text)));
      fill(box, i);
      const held = [...box.querySelectorAll('[role]')].filter((e) => e.getAttribute('role') !== 'group');
      if (held.length > 0 && held.every((e) => e.getAttribute('role') === 'radio')) {
        box.setAttribute('role', 'radiogroup');
        box.addEventListener('keydown', (e) => arrowInGroup(e, box));
      }
      view = { element: box, update() {} };
    } else if (c.kind === 'hscrollbar') {
      const bar = new ScrollBar(c.id, this.send);
      bar.element.tabIndex = 0;
      bar.element.addEventListener('keydown', (e) => { if (bar.keyDown(e.key)) e.preventDefault(); });
      bar.element.addEventListener('keyup', (e) => { if (bar.keyUp(e.key)) e.preventDefault(); });
      view = {
        element: el('div', { class: 'sheet-bar' }, bar.element),
        update: (state) => {
          view.state = state;
          bar.update({ ...state, x: 0, y: 0, w: barWidth(bar.element), h: barHeight });
          const shown = entry.value >= 0 ? this.model.controls[entry.value].text.trim() : '';
          bar.describe(entry.name, shown && entry.unit ? `${shown} ${entry.unit}` : shown);
        },
        bar,
      };
      this.resized.observe(view.element);
    } else if (statics.has(c.kind)) {
      const text = el('span', { class: 'sheet-text' });
      if (entry.rowLabel) text.setAttribute('aria-hidden', 'true');  // read with each button of its row
      view = {
        element: text,
        update: (state) => { text.textContent = unit ? `${state.text.trim()} ${unit}` : plainText(state.text).trim(); },
      };
    } else {
      const button = el('button', { type: 'button', class: `sheet-button ${c.kind}` });
      const label = el('span');
      if (c.kind === 'autoradiobutton' || c.kind === 'autocheckbox') {
        const role = c.kind === 'autoradiobutton' ? 'radio' : 'checkbox';
        button.setAttribute('role', role);
        button.classList.add(role);  // the dialog's marks (style.css)
        button.prepend(el('span', { class: 'mark', 'aria-hidden': 'true' }));
      }
      button.append(label);
      if (isPushButton(c.kind) && entry.name !== plainText(c.text)) button.setAttribute('aria-label', entry.name);
      button.addEventListener('click', () => {
        if (view.enabled) this.send({ do: 'click', id: c.id });
      });
      view = {
        element: button,
        update: (state) => {
          view.enabled = state.enabled;
          if (view.text !== state.text) {
            view.text = state.text;
            setLabel(label, state.text);
          }
          button.setAttribute('aria-disabled', String(!state.enabled));
          if (button.hasAttribute('role')) {
            button.setAttribute('aria-checked', String(state.checked));
            button.classList.toggle('checked', state.checked);
          }
        },
      };
    }
    view.element.dataset.id = String(c.id);
    this.views.set(i, view);
    return view.element;
  }
}
