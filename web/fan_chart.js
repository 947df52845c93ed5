// The fan chart: the levels of the view's number of wells against the
// barrier width, over the width bar's whole range, as an SVG plot on the
// picture's black with axes, each state in its colour, the view's own states
// drawn bold, the crystal's allowed bands (crystal_fan) shaded behind them,
// and a cursor at the current width that moves with the bar.
// Whatever the run file, its ticks are a handful (chart_axis.js), values it
// cannot place are left out, and with no range of levels or widths to show
// it says so on an empty chart.
import { charted, niceAxis } from './chart_axis.js';
import { drawTicks } from './line_chart.js';
import { eV, nm, wellsText } from './readings_text.js';
import { svgEl as svg } from './view_tree.js';

const size = { w: 360, h: 250, left: 44, right: 10, top: 10, bottom: 36 };

const energySteps = 8;  // at most, from 0 (or the lowest level below it) to the highest rounded up
const widthSteps = 4;
const noLevels = 'No levels to chart for this run file.';

export class FanChart {
  constructor() {
    this.element = svg('svg', { viewBox: `0 0 ${size.w} ${size.h}`, class: 'fan-chart', role: 'img' });
    this.title = svg('title');
    this.element.append(this.title);
    this.plot = svg('g');
    this.cursor = svg('line', { class: 'cursor' });
    this.trial = svg('circle', { class: 'trial', r: 3.5 });
    this.element.append(this.plot, this.cursor, this.trial);
    this.fan = null;
    this.key = '';
    this.axes = null;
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
    const crystal = readings.crystal_fan ?? null;
    if (fan !== this.fan || key !== this.key || crystal !== this.crystal) {
      this.fan = fan;  // a new run's fan may be of the same wells
      this.key = key;
      this.crystal = crystal;
      this.draw(fan, bold, crystal);
    }
    const cursor = this.axes !== null && charted(view.xwid);
    const x = cursor ? this.x(view.xwid) : 0;
    this.cursor.style.display = cursor ? '' : 'none';
    if (cursor) {
      Object.entries({ x1: x, x2: x, y1: size.top, y2: size.h - size.bottom })
        .forEach(([k, v]) => this.cursor.setAttribute(k, v));
    }
    const e = this.axes?.energy;
    const trying = cursor && view.kind === 'try-energy' && charted(view.energy) && view.energy >= e.from && view.energy <= e.to;
    this.trial.style.display = trying ? '' : 'none';
    if (trying) {
      this.trial.setAttribute('cx', x);
      this.trial.setAttribute('cy', this.y(view.energy));
      this.trial.setAttribute('fill', view.colour);
    }
    const levels = this.axes ? `, from ${eV(this.lowest, 4)} to ${eV(this.highest, 4)}; cursor at ${nm(view.xwid)}` : `: ${noLevels}`;
    const label = `Levels of ${wellsText(fan.wells)} against barrier width from ${nm(fan.xwid[0])} to ${nm(fan.xwid.at(-1))}${levels}`;
    this.element.setAttribute('aria-label', label);
    this.title.textContent = label;
  }

  x(xwid) {
    const w = this.axes.width;
    return size.left + ((xwid - w.lo) / (w.hi - w.lo)) * (size.w - size.left - size.right);
  }

  y(energy) {
    const e = this.axes.energy;
    return size.h - size.bottom - ((energy - e.from) / (e.to - e.from)) * (size.h - size.top - size.bottom);
  }

  // The axes of the fan, or null when it has no range to show: no two
  // different levels, or no two different widths.
  axesOf(fan) {
    const all = fan.states.flatMap((s) => s.energy).filter(charted);
    this.lowest = Math.min(...all);
    this.highest = Math.max(...all);
    const lo = fan.xwid[0];
    const hi = fan.xwid.at(-1);
    if (!(this.lowest < this.highest) || !charted(lo) || !charted(hi) || !(lo < hi)) return null;
    const energy = niceAxis(Math.min(0, this.lowest), this.highest, energySteps);
    const width = niceAxis(lo, hi, widthSteps);
    return energy && width ? { energy, width: { ...width, lo, hi } } : null;
  }

  // The crystal's bands as areas between their lowest and highest energy
  // against the width, cut to the chart's energies.
  shadeBands(g, crystal) {
    const { energy } = this.axes;
    const clip = (e) => this.y(Math.min(energy.to, Math.max(energy.from, e)));
    for (const b of crystal.bands) {
      const placed = crystal.xwid.map((w, i) => [w, b.crystal_lo[i], b.crystal_hi[i]]).filter((p) => p.every(charted));
      if (placed.length < 2) continue;
      const lo = placed.map(([w, e]) => `${this.x(w).toFixed(1)},${clip(e).toFixed(1)}`);
      const hi = placed.map(([w, , e]) => `${this.x(w).toFixed(1)},${clip(e).toFixed(1)}`).reverse();
      g.append(svg('polygon', { points: [...lo, ...hi].join(' '), class: 'crystal-band' }));
    }
  }

  draw(fan, bold, crystal) {
    this.axes = this.axesOf(fan);
    const g = svg('g');
    const bottom = size.h - size.bottom;
    const middle = (size.left + size.w - size.right) / 2;
    g.append(svg('rect', { x: size.left, y: size.top, width: size.w - size.left - size.right, height: bottom - size.top, class: 'plot-area' }));
    g.append(svg('text', { x: middle, y: size.h - 4, 'text-anchor': 'middle', class: 'axis-label' }, 'barrier width (nm)'));
    g.append(svg('text', { x: 12, y: (size.top + bottom) / 2, 'text-anchor': 'middle', class: 'axis-label', transform: `rotate(-90 12 ${(size.top + bottom) / 2})` }, 'energy (eV)'));
    this.plot.replaceWith(g);
    this.plot = g;
    if (!this.axes) {
      g.append(svg('text', { x: middle, y: (size.top + bottom) / 2, 'text-anchor': 'middle', class: 'no-levels' }, noLevels));
      return;
    }
    const { energy, width } = this.axes;
    drawTicks(g, { axis: width, lo: width.lo, hi: width.hi }, energy, (w) => this.x(w), (e) => this.y(e), size.left, bottom);
    if (crystal) this.shadeBands(g, crystal);
    for (const s of fan.states) {
      // A level the chart cannot place breaks its line.
      for (const run of placedRuns(s.energy, fan.xwid)) {
        const points = run.map(([w, e]) => `${this.x(w).toFixed(1)},${this.y(e).toFixed(1)}`).join(' ');
        const line = svg('polyline', { points, stroke: s.colour, class: bold.has(s.label) ? 'level bold' : 'level' });
        line.dataset.label = s.label;
        g.append(line);
      }
    }
  }
}

// The runs of [width, energy] points of a level that a chart can place.
function placedRuns(energy, xwid) {
  const runs = [[]];
  energy.forEach((e, i) => {
    if (charted(e) && charted(xwid[i])) runs.at(-1).push([xwid[i], e]);
    else if (runs.at(-1).length > 0) runs.push([]);
  });
  return runs.filter((r) => r.length > 0);
}
