// A chart's axis over any range of values: a "nice" step (1, 2 or 5 times a
// power of ten) chosen from the range, so that an axis has a handful of
// ticks whether its values span a tenth or a trillion, and values a chart
// cannot place (not finite, or absurdly large) left out. Readings come from
// the run file, which may hold any numbers: an axis never loops over them.

// Beyond this magnitude a value is no level of any run file's brackets, and
// the span of two such values could overflow.
const absurd = 1e15;

export const charted = (v) => typeof v === 'number' && Number.isFinite(v) && Math.abs(v) <= absurd;

// A quotient of a value by the step a rounding error past a whole number
// stays on it. Its error is some 1e-16 of it: 1e-9 is ample, but no more
// than a thousandth of a step, or a narrow range far from 0 (widths from
// 1000 to 1000.000000001) would be nudged past its own ends.
const onStep = (q, sign) => q + sign * Math.min(1e-9 * Math.abs(q), 1e-3);

// Beyond this many steps from 0 the ticks' multiples of the step are no
// longer distinct doubles.
const distinct = 2 ** 52;

// The axis from lo to hi (lo < hi, both charted), its ends rounded out to a
// step that leaves at most `intervals` steps between them: { from, to, step,
// ticks }, or null when no step fits (a span too small for a double).
export function niceAxis(lo, hi, intervals) {
  const unit = 10 ** Math.floor(Math.log10((hi - lo) / intervals));
  if (!(unit > 0) || !Number.isFinite(unit)) return null;
  for (const m of [1, 2, 5, 10, 20]) {
    const step = m * unit;
    if (Math.max(Math.abs(lo), Math.abs(hi)) / step > distinct) return null;
    const first = Math.floor(onStep(lo / step, 1));
    const last = Math.ceil(onStep(hi / step, -1));
    if (last - first <= intervals) {
      const ticks = Array.from({ length: last - first + 1 }, (_, i) => (first + i) * step);
      return { from: first * step, to: last * step, step, ticks };
    }
  }
  return null;
}

// The ticks of `axis` inside [lo, hi] (an axis that is not rounded out), a
// tick a rounding error outside an end (in steps, as onStep) inside it.
export const ticksWithin = (axis, lo, hi) => axis.ticks.filter((v) => onStep((v - lo) / axis.step, 1) >= 0
  && onStep((hi - v) / axis.step, 1) >= 0);

// A tick's label: as many decimals as the step needs, or powers of ten where
// plain digits would not fit beside the axis.
export function tickLabel(value, step) {
  if (value === 0) return '0';
  if (step >= 1e4 || step < 1e-3) return Number(value.toPrecision(12)).toExponential();
  return value.toFixed(Math.max(0, -Math.floor(Math.log10(step) + 1e-9)));
}
