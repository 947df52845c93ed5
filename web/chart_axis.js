// A chart's axis over any range of values: a "nice" step (1, 2 or 5 times a
// power of ten) chosen from the range, so that an axis has a handful of
// ticks whether its values span a tenth or a trillion, and values a chart
// cannot place (not finite, or absurdly large) left out. Readings come from
// the run file, which may hold any numbers: an axis never loops over them.

// Beyond this magnitude a value is no level of any run file's brackets, and
// the span of two such values could overflow.
const absurd = 1e15;

export const charted = (v) => typeof v === 'number' && Number.isFinite(v) && Math.abs(v) <= absurd;

const nudged = (q, sign) => q + sign * 1e-9 * Math.abs(q);

// The axis from lo to hi (lo < hi, both charted), its ends rounded out to a
// step that leaves at most `intervals` steps between them: { from, to, step,
// ticks }, or null when no step fits (a span too small for a double).
export function niceAxis(lo, hi, intervals) {
  const unit = 10 ** Math.floor(Math.log10((hi - lo) / intervals));
  if (!(unit > 0) || !Number.isFinite(unit)) return null;
  for (const m of [1, 2, 5, 10, 20]) {
    const step = m * unit;
    // A value a rounding error past a multiple of the step stays on it.
    const first = Math.floor(nudged(lo / step, 1));
    const last = Math.ceil(nudged(hi / step, -1));
    if (last - first <= intervals) {
      const ticks = Array.from({ length: last - first + 1 }, (_, i) => (first + i) * step);
      return { from: first * step, to: last * step, step, ticks };
    }
  }
  return null;
}

// The ticks of `axis` inside [lo, hi] (an axis that is not rounded out).
export const ticksWithin = (axis, lo, hi) => axis.ticks.filter((v) => nudged(v, 1) >= lo && nudged(v, -1) <= hi);

// A tick's label: as many decimals as the step needs, or powers of ten where
// plain digits would not fit beside the axis.
export function tickLabel(value, step) {
  if (value === 0) return '0';
  if (step >= 1e4 || step < 1e-3) return Number(value.toPrecision(12)).toExponential();
  return value.toFixed(Math.max(0, -Math.floor(Math.log10(step) + 1e-9)));
}
