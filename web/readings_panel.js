// The Readings panel beside the program's window: the numbers of the open
// view from the program's readings (every page shows the same), the fan
// chart, the tables as CSV, and help. It can be hidden; the choice is kept
// in this browser. The canvas is named by a summary of the picture, and a
// polite live region says the new reading once the readings settle (a drag
// has ended, a state has been drawn). The program sends the readings in
// parts, each when it changed; the panel redoes only what shows the parts
// that changed, at most once a display frame however many came, and a
// view's tables are changed in place, cell by cell, as a drag moves their
// numbers. The explorations (explore_panel.js) follow the view.
import { download } from './download.js';
import { ExplorePanel } from './explore_panel.js';
import { exploreHelp } from './explore_help.js';
import { FanChart } from './fan_chart.js';
import { swatch } from './swatch.js';
import { UnknownViewKind, bandOf, eV, fanCsv, fixed, kindOf, nm, summary, viewCsv } from './readings_text.js';
import { el, h, patchChildren, setAttribute, setProperty, tableTree as table } from './view_tree.js';

const hiddenKey = 'tunwel.readings.hidden';
const settleMs = 400;  // the readings' quiet time before the live region speaks
const frameAtMostMs = 100;  // a hidden page gets no display frames: its panel is shown after this
const explorations = ['probability', 'tunnel', 'crystal'];

function facts(pairs) {
  return h('dl', { class: 'facts' }, ...pairs.flatMap(([k, v]) => [h('dt', {}, k), h('dd', {}, v)]));
}

// When Try energy logs a trial, as its readings do.
const loggedWhen = 'A trial is logged when the view opens, when a bar stops moving (you let go of it, or of the key that '
  + 'moved it) and when you pick a number of wells, unless its energy is the one logged last; a new number of wells or '
  + 'barrier width starts the log afresh with that trial.';

const helpText = [
  ['The views', [
    'Try energy (TryE): set an energy with the coarse and the fine bar, the number of wells and the barrier width. '
      + 'The wave function starts at the left wall with value 0 and slope 1; the text under it gives yend and the energy. '
      + `${loggedWhen} The log is listed by energy, each trial with its number in the order tried; where yend changes `
      + 'sign between two trials next to each other an odd number of levels (most often one) lies between them, and the '
      + 'secant estimate is where the straight line through the two trials crosses 0. Check shows the levels the program '
      + 'solves, to see how close you came.',
    'Show psi and energy (ShowEandPsi): pick a band and a state of 1 to 8 wells; the program solves its eigen-energy and '
      + 'draws its wave function and level. "Save ee-psi" keeps earlier states of the same wells in the picture; an envelope '
      + 'button draws a sine of that many half-waves over it.',
    'Show energy bands (ShownE): the twelve levels of the first two bands of six wells; the width bar moves them all.',
    'The chart shows how each level of the current number of wells moves as the barriers widen: close together at '
      + 'thin barriers the levels form bands, and each band narrows towards a single level as the barriers widen.',
  ]],
  ['yend', ['yend is the wave function at the right wall, divided by its largest value across the row: it lies between '
    + '-1 and 1 and is 0 at an eigen-energy, where it changes sign.']],
  ['Units', ['Energies are in eV, lengths in nm: wells 0.2 nm wide at 0 eV, barriers 40 eV high, an electron.']],
  ['Ending a view', ['Finish ends a view; its picture stays until the next view starts. Escape and the close box do not end it.']],
  ['Keys', ['Tab and Shift+Tab move between the controls of a view; Space presses the focused button; Enter presses the '
    + 'default button; the arrow keys, Page Up, Page Down, Home and End move a focused scroll bar. F6 and Shift+F6 move '
    + 'between the window, this panel and the toolbar, each keeping its place; Escape in this panel goes back to the view.']],
  ['This panel', ['Copy CSV and Download CSV give the table of the view (columns as tunwel-levels writes them where they '
    + 'apply); Download chart CSV the chart\'s levels. "Readings" in the toolbar hides or shows the panel.']],
  ...exploreHelp,
];

export class ReadingsPanel {
  // `inFrame()`: whether a display frame's callback is running now (the
  // picture's, whose readings are shown at its end, in the same frame).
  constructor(element, send, { toggle, canvas, inFrame }) {
    this.element = element;
    this.inFrame = inFrame;
    this.send = send;
    this.canvas = canvas;
    this.readings = null;
    this.spoken = '';
    this.timer = null;
    this.changed = new Set();  // the parts taken since the panel was last shown
    this.frame = null;  // the display frame (and the timer standing in for it) asked for
    this.fallback = null;
    this.chart = new FanChart();

    element.setAttribute('aria-labelledby', 'readings-title');
    this.constants = el('p', { class: 'constants' });
    this.view = el('section', { class: 'view-readings' });
    this.shownView = [];  // the trees of what this.view shows
    this.commands = el('div', { class: 'commands' },
      this.button('Clear log', () => this.send({ do: 'readings', command: 'clear-log' })),
      this.button('Check', () => this.send({ do: 'readings', command: 'check' })));
    this.chartSection = el('section', { class: 'chart' }, el('h3', {}, 'Levels against barrier width'), this.chart.element);
    this.copied = el('span', { class: 'copied', role: 'status' });
    this.explore = new ExplorePanel(send, { copy: (text) => this.copy(text), download: (text, name) => this.downloadCsv(text, name) });
    this.tools = el('div', { class: 'tools' },
      this.button('Copy CSV', () => this.copy(viewCsv(this.readings))),
      this.button('Download CSV', () => this.downloadCsv(viewCsv(this.readings), 'tunwel-readings.csv')),
      this.button('Download chart CSV', () => this.downloadCsv(fanCsv(this.readings), 'tunwel-levels.csv')),
      this.copied);
    const help = el('details', { class: 'help' }, el('summary', {}, 'Help'),
      ...helpText.map(([heading, paragraphs]) => el('section', {}, el('h3', {}, heading), ...paragraphs.map((p) => el('p', {}, p)))));
    this.live = el('div', { class: 'live', 'aria-live': 'polite', role: 'status' });
    element.append(el('h2', { id: 'readings-title' }, 'Readings'), this.constants, this.view, this.commands,
      this.chartSection, this.tools, this.explore.element, help, this.live);

    this.toggle = toggle;
    toggle.checked = localStorage.getItem(hiddenKey) !== '1';
    toggle.addEventListener('change', () => {
      localStorage.setItem(hiddenKey, toggle.checked ? '0' : '1');
      this.place();
    });
    this.place();
    this.clear();
  }

  button(text, action) {
    const b = el('button', { type: 'button' }, text);
    b.addEventListener('click', action);
    return b;
  }

  place() {
    // On the root too, which the style sheet would otherwise find with :has(),
    // and then restyle at every change of the page's text.
    for (const e of [document.documentElement, document.body]) e.classList.toggle('readings-shown', this.toggle.checked);
    this.element.hidden = !this.toggle.checked;
    window.dispatchEvent(new Event('resize'));  // the window is fitted to the room left
  }

  // No readings (a fresh run): until the program sends its first part.
  clear() {
    this.readings = null;
    this.changed.clear();
    this.show(null);
  }

  // Whether parts taken are still to be shown.
  get pending() { return this.changed.size > 0; }

  // One part of the readings ("units", "constants", "view", "fan", the
  // explorations'), changed: shown at the end of the frame callback that
  // runs now, or else at the next display frame.
  take(part, value) {
    this.readings = { ...this.readings, [part]: value };
    const first = this.changed.size === 0;
    this.changed.add(part);
    if (!first) return;
    if (this.inFrame()) {
      queueMicrotask(() => this.showChanged());
      return;
    }
    this.frame = requestAnimationFrame(() => this.showChanged());
    this.fallback = setTimeout(() => this.showChanged(), frameAtMostMs);
  }

  showChanged() {
    cancelAnimationFrame(this.frame);
    clearTimeout(this.fallback);
    this.frame = this.fallback = null;
    if (!this.pending) return;
    const parts = this.changed;
    this.changed = new Set();
    this.show(parts);
  }

  // Shows what the parts (a Set) changed (null: everything).
  show(parts) {
    const readings = this.readings;
    const v = readings?.view;
    const changed = (...names) => parts === null || names.some((name) => parts.has(name));
    if (changed('constants')) {
      const c = readings?.constants;
      setProperty(this.constants, 'textContent', c
        ? `Energies in eV, lengths in nm. Wells ${c.well_width} nm wide at 0 eV between barriers ${c.barrier_height} eV high; `
          + `efac ${c.efac} for an electron.`
        : 'No readings: the program publishes none.');
    }
    if (changed('view')) {
      let shown;
      let said;
      let known = true;
      try {
        shown = v ? this.viewContent(v) : [h('p', {}, 'Open a view from the menu; its numbers appear here.')];
        said = summary(readings);
      } catch (e) {
        if (!(e instanceof UnknownViewKind)) throw e;
        console.error(e);
        known = false;
        shown = [h('p', { class: 'readings-error', role: 'alert' }, e.message)];
        said = e.message;
      }
      patchChildren(this.view, this.shownView, shown);
      this.shownView = shown;
      // What the tools said was of the view before.
      const key = v ? `${v.kind} ${v.caption} ${v.open}` : '';
      if (key !== this.viewKey) setProperty(this.copied, 'textContent', '');
      this.viewKey = key;
      setProperty(this.commands, 'hidden', v?.kind !== 'try-energy');
      setProperty(this.tools, 'hidden', !v || !known);
      setAttribute(this.canvas, 'aria-label', said);
      clearTimeout(this.timer);
      this.timer = setTimeout(() => this.speak(said), settleMs);
    }
    if (changed('view', 'fan', 'crystal_fan')) this.chart.update(readings);
    if (changed('view', 'fan')) setProperty(this.chartSection, 'hidden', !readings?.fan);
    if (changed('view', ...explorations)) this.explore.update(readings);
  }

  speak(said) {
    if (said === this.spoken) return;
    this.spoken = said;
    this.live.textContent = said;
  }

  viewContent(v) {
    const content = { 'try-energy': this.tryEnergy, 'show-psi': this.showPsi, 'show-bands': this.showBands };
    const head = h('h3', {}, `${v.caption}${v.open ? '' : ' (finished)'}`);
    return [head, ...content[kindOf(v)].call(this, v)];
  }

  tryEnergy(v) {
    const out = [facts([['Wells', String(v.wells)], ['Barrier width', nm(v.xwid)],
      ['Trial energy', eV(v.energy, 6)], ['yend', fixed(v.yend, 6)]])];
    // By energy, as the brackets are: a sign change is one from the row above.
    const rows = v.log.map((t, i) => ({ ...t, n: i + 1 })).sort((a, b) => a.energy - b.energy);
    const bracketed = (t, i) => i > 0 && v.brackets.some((b) => b.low.energy === rows[i - 1].energy && b.high.energy === t.energy);
    out.push(v.log.length
      ? table('Trial log, by energy', ['Trial', 'Energy (eV)', 'yend', 'Sign change'],
        rows.map((t, i) => [String(t.n), fixed(t.energy, 6), fixed(t.yend, 6), bracketed(t, i) ? 'yes' : '']))
      : h('p', {}, `Trial log: empty. ${loggedWhen}`));
    out.push(h('h4', {}, 'Brackets'));
    out.push(v.brackets.length
      ? h('ul', { class: 'brackets' }, ...v.brackets.map((b) => h('li', {},
        `An odd number of levels lies between ${fixed(b.low.energy, 6)} and ${fixed(b.high.energy, 6)} eV; `
          + `secant estimate ${eV(b.estimate, 6)}.`)))
      : h('p', {}, 'No sign change of yend between neighbouring trials yet.'));
    if (v.check) out.push(...this.checked(v.check));
    return out;
  }

  checked(check) {
    const out = [h('h4', {}, 'Check')];
    if (check.trial) {
      const t = check.trial;
      out.push(h('p', {}, `Your latest trial, ${eV(t.energy, 6)}, is ${fixed(Math.abs(t.error), 7)} eV `
        + `${t.error >= 0 ? 'above' : 'below'} the nearest level, ${t.level.label} = ${eV(t.level.energy)}.`));
    }
    for (const b of check.brackets) {
      const where = `Between ${fixed(b.low, 6)} and ${fixed(b.high, 6)} eV`;
      // A sign change holds an odd number of levels: an even count found
      // leaves at least one above the two bands that Check solves.
      const more = b.levels.length % 2 === 0 ? ', and at least one level above the two bands that Check solves' : '';
      out.push(h('p', {}, b.levels.length
        ? `${where}: ${b.levels.map((l) => `${l.label} = ${eV(l.energy)}`).join(', ')}${more}; `
          + `the secant estimate is off by ${fixed(b.error, 7)} eV.`
        : `${where}: no level of the run file's brackets.`));
    }
    return out;
  }

  showPsi(v) {
    const out = [facts([['Barrier width', nm(v.xwid)], ['Band buttons', v.band === 0 ? '1st band' : '2nd band'],
      ['Save ee-psi', v.save ? 'on' : 'off']])];
    out.push(v.states.length
      ? table('States drawn', ['State', 'Colour', 'Wells', 'Band', 'Eigen-energy (eV)'],
        v.states.map((s) => [s.label, swatch(s.colour), String(s.wells), String(bandOf(s).band), fixed(s.energy, 7)]))
      : h('p', {}, 'No state drawn: press a state button.'));
    out.push(v.envelopes.length
      ? h('p', {}, 'Envelope: ', ...v.envelopes.flatMap((e, i) => [i ? '; ' : '',
        `${e.half_waves} half-waves, amplitude ${e.amplitude} `, swatch(e.colour)]))
      : h('p', {}, 'Envelope: none.'));
    return out;
  }

  showBands(v) {
    const out = [facts([['Wells', String(v.wells)], ['Barrier width', nm(v.xwid)]])];
    out.push(table('The twelve levels', ['Level', 'Colour', 'Band', 'State', 'Energy (eV)'],
      v.levels.map((l) => [l.label, swatch(l.colour), String(l.band + 1), String(l.ist + 1), fixed(l.energy, 7)])));
    out.push(table('Bands', ['Band', 'Lowest (eV)', 'Highest (eV)', 'Width (eV)'],
      v.bands.map((b) => [String(b.band + 1), fixed(b.lowest, 7), fixed(b.highest, 7), fixed(b.width, 7)])));
    out.push(h('p', {}, `Gap between the bands: ${eV(v.gap)}.`));
    return out;
  }

  async copy(text) {
    try {
      await navigator.clipboard.writeText(text);
      this.copied.textContent = 'Copied.';
    } catch {
      this.copied.textContent = 'Copying is not allowed here: use Download CSV.';
    }
  }

  downloadCsv(text, name) {
    download(new Blob([text], { type: 'text/csv' }), name);
  }
}
