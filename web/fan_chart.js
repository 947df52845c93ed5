// The fan chart: the levels of the view's number of wells against the
// barrier width, over the width bar's whole range, as an SVG plot on the
// picture's black with axes, each state in its colour, the view's own states
// drawn bold, and a cursor at the current width that moves with the bar.
import { eV, fixed, nm, wellsText } from './readings_text.js';

const svgNS = 'http://www.w3.org/2000/svg';
const size = { w: 360, h: 250, left: 44, right: 10, top: 10, bottom: 36 };

function svg(tag, attrs = {}, text) {
  const e = document.createElementNS(svgNS, tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  if (text !== undefined) e.textContent = text;
  return e;
}

function niceStep(span) {
  for (const s of [1, 2, 5, 10, 20, 50]) if (span / s <= 8) return s;
  return 100;
}

export class FanChart {
  constructor() {
    this.element = svg('svg', { viewBox: `0 0 ${size.w} ${size.h}`, class: 'fan-chart', role: 'img' });
    this.title = svg('title');
    this.element.append(this.title);
    this.plot = svg('g');
    this.cursor = svg('line', { class: 'cursor' });
    this.trial = svg('circle', { class: 'trial', r: 3.5 });
    this.element.append(this.plot, this.cursor, this.trial);
    this.key = '';
  }

  // The chart of readings.fan, with readings.view's states bold; hidden without a fan.
  update(readings) {
    const fan = readings?.fan;
    const view = readings?.view;
    this.element.style.display = fan && view ? '' : 'none';
    if (!fan || !view) return;
    const bold = new Set();
    if (view.kind === 'show-bands') for (const l of view.levels) bold.add(l.label);
    if (view.kind === 'show-psi') for (const s of view.states) bold.add(s.label);
    const key = `${fan.itype} ${[...bold].join(' ')}`;
    if (key !== this.key) {
      this.key = key;
      this.draw(fan, bold);
    }
    const x = this.x(view.xwid);
    Object.entries({ x1: x, x2: x, y1: size.top, y2: size.h - size.bottom })
      .forEach(([k, v]) => this.cursor.setAttribute(k, v));
    const trying = view.kind === 'try-energy' && view.energy >= 0 && view.energy <= this.top;
    this.trial.style.display = trying ? '' : 'none';
    if (trying) {
      this.trial.setAttribute('cx', x);
      this.trial.setAttribute('cy', this.y(view.energy));
      this.trial.setAttribute('fill', view.colour);
    }
    const label = `Levels of ${wellsText(fan.wells)} against barrier width from ${nm(fan.xwid[0])} to ` +
      `${nm(fan.xwid.at(-1))}, from ${eV(this.lowest, 4)} to ${eV(this.highest, 4)}; cursor at ${nm(view.xwid)}`;
    this.element.setAttribute('aria-label', label);
    this.title.textContent = label;
  }

  x(xwid) {
    return size.left + ((xwid - this.x0) / (this.x1 - this.x0)) * (size.w - size.left - size.right);
  }

  y(energy) {
    return size.h - size.bottom - (energy / this.top) * (size.h - size.top - size.bottom);
  }

  draw(fan, bold) {
    this.x0 = fan.xwid[0];
    this.x1 = fan.xwid.at(-1);
    const all = fan.states.flatMap((s) => s.energy);
    this.lowest = Math.min(...all);
    this.highest = Math.max(...all);
    const step = niceStep(this.highest);
    this.top = Math.ceil(this.highest / step) * step;
    const g = svg('g');
    const bottom = size.h - size.bottom;
    g.append(svg('rect', { x: size.left, y: size.top, width: size.w - size.left - size.right, height: bottom - size.top, class: 'plot-area' }));
    for (let e = 0; e <= this.top + 1e-9; e += step) {
      const y = this.y(e);
      g.append(svg('line', { x1: size.left - 4, x2: size.left, y1: y, y2: y, class: 'tick' }));
      g.append(svg('text', { x: size.left - 6, y: y + 4, 'text-anchor': 'end', class: 'tick-label' }, String(e)));
    }
    for (let w = 0.02; w <= this.x1 + 1e-9; w += 0.02) {
      const x = this.x(w);
      g.append(svg('line', { x1: x, x2: x, y1: bottom, y2: bottom + 4, class: 'tick' }));
      g.append(svg('text', { x, y: bottom + 15, 'text-anchor': 'middle', class: 'tick-label' }, fixed(w, 2)));
    }
    g.append(svg('text', { x: (size.left + size.w - size.right) / 2, y: size.h - 4, 'text-anchor': 'middle', class: 'axis-label' }, 'barrier width (nm)'));
    g.append(svg('text', { x: 12, y: (size.top + bottom) / 2, 'text-anchor': 'middle', class: 'axis-label', transform: `rotate(-90 12 ${(size.top + bottom) / 2})` }, 'energy (eV)'));
    for (const s of fan.states) {
      const points = s.energy.map((e, i) => `${this.x(fan.xwid[i]).toFixed(1)},${this.y(e).toFixed(1)}`).join(' ');
      const line = svg('polyline', { points, stroke: s.colour, class: bold.has(s.label) ? 'level bold' : 'level' });
      line.dataset.label = s.label;
      g.append(line);
    }
    this.plot.replaceWith(g);
    this.plot = g;
  }
}
