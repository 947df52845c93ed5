// What assistive technology hears of a dialog's controls, read from the
// template by the classic rule. A button, radio button, check box or group
// box is named by its own text. A control without one (a scroll bar) is named
// by the static texts just before it in template order: a fixed text (id -1)
// is its label, and a text with an id of its own, which the program writes,
// is its value ("coarse" and "3.20000"), spoken with the unit of what the
// bar sets ("3.20000 eV"). A group box names the controls it holds ("Wells
// Selection"); a push button with a fixed text on its row to the left,
// inside a group box, names its row ("6 wells, e3", "1 well, e1"), and that
// text, being read with each button of its row, is not read again on its own.

import { plainText } from './text.js';

const statics = new Set(['ltext', 'rtext', 'ctext']);
// The unit of the number beside a bar, by the bar's label.
const units = { coarse: 'eV', fine: 'eV', width: 'nm' };

const inside = (c, box) =>
  c.x >= box.x && c.y >= box.y && c.x + c.w <= box.x + box.w + 1 && c.y + c.h <= box.y + box.h + 1;
const area = (c) => c.w * c.h;

// The smallest group box that holds each control, by index (-1: none).
function holders(controls) {
  return controls.map((c) => {
    let best = -1;
    controls.forEach((box, j) => {
      if (box.kind !== 'groupbox' || area(box) <= area(c) || !inside(c, box)) return;
      if (best < 0 || area(box) < area(controls[best])) best = j;
    });
    return best;
  });
}

// The fixed text left of a control on its row (their middles level within a
// quarter of the control's height), inside the same group box.
function rowLabel(controls, i, holder) {
  const c = controls[i];
  const middle = (r) => r.y + r.h / 2;
  let best = null;
  controls.forEach((t, j) => {
    if (!statics.has(t.kind) || t.id !== -1 || holder[j] !== holder[i]) return;
    if (t.x + t.w > c.x || Math.abs(middle(t) - middle(c)) > c.h / 4) return;
    if (!best || t.x > best.x) best = t;
  });
  return best;
}

// "1 well", "6 wells": a row's count and the group's plural noun.
function counted(count, noun) {
  return count === '1' ? `${count} ${noun.replace(/s$/, '')}` : `${count} ${noun}`;
}

// For each control, by index: { name, value (the index of its value text or
// -1), unit (of a bar's value, or ''), group (the index of the group box that
// holds it or -1), rowLabel (a fixed text that names the buttons of its row) }.
export function describeControls(controls) {
  const holder = holders(controls);
  const entries = controls.map((c, i) => ({ name: plainText(c.text), value: -1, unit: '', group: holder[i], rowLabel: false }));
  controls.forEach((c, i) => {
    const entry = entries[i];
    if (c.kind === 'hscrollbar') {
      entry.name = '';
      for (let j = i - 1; j >= 0 && statics.has(controls[j].kind); --j) {
        if (controls[j].id === -1 && !entry.name) entry.name = plainText(controls[j].text);
        if (controls[j].id !== -1 && entry.value < 0) entry.value = j;
      }
      entry.unit = units[entry.name] ?? '';
    } else if ((c.kind === 'pushbutton' || c.kind === 'defpushbutton') && holder[i] >= 0) {
      const row = rowLabel(controls, i, holder);
      if (row) {
        entries[controls.indexOf(row)].rowLabel = true;
        entry.name = `${counted(plainText(row.text), plainText(controls[holder[i]].text).toLowerCase())}, ${entry.name}`;
      }
    }
  });
  return entries;
}
