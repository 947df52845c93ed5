// An SVG chart of lines over two axes on the picture's black, as the
// explorations draw them: the axes rounded out to a handful of ticks
// (chart_axis.js), layers for shading, lines and marks that are redrawn on
// their own, each line's colour kept at 3:1 against the background
// (contrast.js), and the chart named by a one-line summary.
import { charted, niceAxis, tickLabel, ticksWithin } from './chart_axis.js';
import { strokeOn } from './contrast.js';
import { svgEl as svg } from './view_tree.js';

const size = { w: 360, h: 220, left: 44, right: 10, top: 10, bottom: 36 };
export const chartBackground = '#000000';

// The ticks and labels of a chart's axes into `group`: x's within [lo, hi]
// under `bottom`, y's left of `left`; px and py place a value.
export function drawTicks(group, x, y, px, py, left, bottom) {
  for (const v of y.ticks) {
    const at = py(v);
    group.append(svg('line', { x1: left - 4, x2: left, y1: at, y2: at, class: 'tick' }),
      svg('text', { x: left - 6, y: at + 4, 'text-anchor': 'end', class: 'tick-label' }, tickLabel(v, y.step)));
  }
  for (const v of ticksWithin(x.axis, x.lo, x.hi)) {
    const at = px(v);
    group.append(svg('line', { x1: at, x2: at, y1: bottom, y2: bottom + 4, class: 'tick' }),
      svg('text', { x: at, y: bottom + 15, 'text-anchor': 'middle', class: 'tick-label' }, tickLabel(v, x.axis.step)));
  }
}

export class LineChart {
  constructor({ xLabel, yLabel, xSteps = 5, ySteps = 5 }) {
    this.labels = { x: xLabel, y: yLabel };
    this.steps = { x: xSteps, y: ySteps };
    this.element = svg('svg', { viewBox: `0 0 ${size.w} ${size.h}`, class: 'explore-chart', role: 'img' });
    this.title = svg('title');
    this.frame = svg('g');
    this.shade = svg('g');
    this.lines = svg('g');
    this.marks = svg('g');
    this.element.append(this.title, this.frame, this.shade, this.lines, this.marks);
    this.axes = null;
  }

  name(text) {
    this.element.setAttribute('aria-label', text);
    this.title.textContent = text;
  }

  // The axes over [x0, x1] × [y0, y1] (y rounded out to its ticks), which
  // clears the chart; false when the ranges cannot be charted.
  axesOver(x0, x1, y0, y1) {
    for (const layer of [this.frame, this.shade, this.lines, this.marks]) layer.replaceChildren();
    const ok = [x0, x1, y0, y1].every(charted) && x0 < x1 && y0 < y1;
    const x = ok && niceAxis(x0, x1, this.steps.x);
    const y = ok && niceAxis(y0, y1, this.steps.y);
    this.axes = x && y ? { x: { ...x, from: x0, to: x1 }, y } : null;
    const bottom = size.h - size.bottom;
    const middle = (size.left + size.w - size.right) / 2;
    this.frame.append(svg('rect', { x: size.left, y: size.top, width: size.w - size.left - size.right, height: bottom - size.top, class: 'plot-area' }),
      svg('text', { x: middle, y: size.h - 4, 'text-anchor': 'middle', class: 'axis-label' }, this.labels.x),
      svg('text', { x: 12, y: (size.top + bottom) / 2, 'text-anchor': 'middle', class: 'axis-label', transform: `rotate(-90 12 ${(size.top + bottom) / 2})` }, this.labels.y));
    if (!this.axes) return false;
    drawTicks(this.frame, { axis: this.axes.x, lo: x0, hi: x1 }, this.axes.y, (v) => this.px(v), (v) => this.py(v),
      size.left, bottom);
    return true;
  }

  px(x) {
    const a = this.axes.x;
    return size.left + ((x - a.from) / (a.to - a.from)) * (size.w - size.left - size.right);
  }

  py(y) {
    const a = this.axes.y;
    return size.h - size.bottom - ((y - a.from) / (a.to - a.from)) * (size.h - size.top - size.bottom);
  }

  // The points "x,y ..." of a polyline through [x, y] pairs.
  points(xs, ys) {
    let s = '';
    for (let i = 0; i < xs.length; i++) s += `${this.px(xs[i]).toFixed(1)},${this.py(ys[i]).toFixed(1)} `;
    return s;
  }

  // A line through xs, ys in `colour` (kept visible), added to `layer`.
  line(xs, ys, colour, cls = 'curve', layer = this.lines) {
    const e = svg('polyline', { points: this.points(xs, ys), stroke: strokeOn(colour, chartBackground), class: cls });
    layer.append(e);
    return e;
  }

  // A band [y0, y1] across the whole chart, shaded.
  band(y0, y1) {
    const top = this.py(y1);
    this.shade.append(svg('rect', { x: size.left, y: top, width: size.w - size.left - size.right, height: this.py(y0) - top, class: 'band' }));
  }

  // The barriers between and beside `wells` ([from, to] in x) over [0, length], shaded.
  barriers(wells, length) {
    const edges = [0, ...wells.flat(), length];
    for (let i = 0; i < edges.length; i += 2) {
      const x0 = this.px(edges[i]);
      this.shade.append(svg('rect', { x: x0, y: size.top, width: this.px(edges[i + 1]) - x0, height: size.h - size.bottom - size.top, class: 'barrier' }));
    }
  }

  // A vertical mark at x with a short label at its top.
  mark(x, label, cls = 'mark') {
    const px = this.px(x);
    const line = svg('line', { x1: px, x2: px, y1: size.top, y2: size.h - size.bottom, class: cls });
    this.marks.append(line);
    if (label) this.marks.append(svg('text', { x: px + 2, y: size.top + 10, class: 'mark-label' }, label));
    return line;
  }

  // A dot at (x, y) in `colour`, outlined.
  dot(x, y, colour, label) {
    const c = svg('circle', { cx: this.px(x), cy: this.py(y), r: 3.5, fill: colour, class: 'dot' });
    if (label) c.dataset.label = label;
    this.marks.append(c);
  }

  // A note inside the chart, at its top right.
  note(text) {
    this.marks.append(svg('text', { x: size.w - size.right - 4, y: size.top + 12, 'text-anchor': 'end', class: 'note' }, text));
  }
}
