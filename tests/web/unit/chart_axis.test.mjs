// The fan chart's axes over ranges from a tenth to a trillion: a step of 1,
// 2 or 5 times a power of ten, a handful of ticks that cover the range, and
// the values a chart can place.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { charted, niceAxis, tickLabel, ticksWithin } from '../../../web/chart_axis.js';

// The mantissa of a step, 1, 2 or 5 once its power of ten is taken out.
const mantissa = (step) => Number((step / 10 ** Math.floor(Math.log10(step) + 1e-9)).toPrecision(6));
const close = (a, b) => Math.abs(a - b) <= 1e-9 * Math.max(Math.abs(a), Math.abs(b), 1e-300);

test('the worked axes', () => {
  assert.deepEqual(niceAxis(0, 10, 8), { from: 0, to: 10, step: 2, ticks: [0, 2, 4, 6, 8, 10] });
  assert.deepEqual(niceAxis(0, 100, 4), { from: 0, to: 100, step: 50, ticks: [0, 50, 100] });
  const a = niceAxis(0.1, 0.7, 4);
  assert.equal(a.step, 0.2);
  assert.deepEqual(a.ticks.map((v) => Number(v.toFixed(12))), [0, 0.2, 0.4, 0.6, 0.8]);
  assert.deepEqual(niceAxis(-3, 17, 8).ticks, [-5, 0, 5, 10, 15, 20]);
});

const ranges = [
  [0, 40, 8], [0.02, 1.2, 4], [2.3, 2.31, 8], [-1e-3, 1e-3, 8], [0, 1e12, 8], [-5e14, 1e15, 8],
  [1000, 1000 + 1e-9, 8], [0.3, 0.30000001, 4], [7, 7.000000000001, 8], [1e-300, 2e-300, 8],
];

test('every axis has a 1-2-5 step and at most its intervals, and covers its values', async (t) => {
  for (const [lo, hi, intervals] of ranges) {
    await t.test(`${lo} to ${hi}, ${intervals} intervals`, () => {
      const axis = niceAxis(lo, hi, intervals);
      assert.ok(axis, 'an axis');
      assert.ok([1, 2, 5].includes(mantissa(axis.step)), `step ${axis.step}`);
      assert.ok(axis.ticks.length >= 2 && axis.ticks.length <= intervals + 1, `${axis.ticks.length} ticks`);
      assert.ok(axis.from <= lo || close(axis.from, lo), `from ${axis.from}`);
      assert.ok(axis.to >= hi || close(axis.to, hi), `to ${axis.to}`);
      assert.ok(close(axis.ticks[0], axis.from) && close(axis.ticks.at(-1), axis.to));
      const near = (a, b) => Math.abs(a - b) <= 1e-6 * axis.step + 1e-15 * Math.abs(b);
      axis.ticks.forEach((v, i) => assert.ok(near(v, axis.from + i * axis.step), `tick ${v}`));
    });
  }
});

test('a range of no width, or too narrow for distinct ticks, has no axis', () => {
  assert.equal(niceAxis(5, 5, 8), null);
  assert.equal(niceAxis(7, 7 + 4e-15, 8), null);
});

test('the ticks within a range leave out the rounded ends', () => {
  const axis = niceAxis(0.1, 0.7, 4);
  assert.deepEqual(ticksWithin(axis, 0.1, 0.7).map((v) => Number(v.toFixed(12))), [0.2, 0.4, 0.6]);
  assert.deepEqual(ticksWithin(niceAxis(0, 10, 8), 0, 10), [0, 2, 4, 6, 8, 10], 'ends on a tick stay');
  assert.deepEqual(ticksWithin(niceAxis(0.3, 0.9, 4), 0.3, 0.9).map((v) => Number(v.toFixed(12))), [0.4, 0.6, 0.8]);
  const lo = 1000.0000000001;
  const hi = 1000.0000000019;
  const narrow = ticksWithin(niceAxis(lo, hi, 4), lo, hi);
  assert.ok(narrow.length >= 2 && narrow.every((v) => v >= lo && v <= hi), `${narrow} within ${lo} to ${hi}`);
});

test('only finite numbers of a sane size are charted', () => {
  const cases = [[0, true], [-3.5, true], [1e15, true], [-1e15, true], [1.0000001e15, false], [NaN, false],
    [Infinity, false], [-Infinity, false], ['5', false], [null, false], [undefined, false]];
  for (const [v, expected] of cases) assert.equal(charted(v), expected, String(v));
});

test('tick labels have the decimals their step needs, powers of ten beyond', () => {
  const cases = [[0, 0.1, '0'], [0.5, 0.1, '0.5'], [2, 1, '2'], [1.25, 0.05, '1.25'], [40, 10, '40'],
    [0.6000000000000001, 0.2, '0.6'], [20000, 1e4, '2e+4'], [0.0002, 1e-4, '2e-4'], [3e12, 1e12, '3e+12'],
    [0.30000000000000004, 1e-9, '3e-1']];
  for (const [value, step, label] of cases) assert.equal(tickLabel(value, step), label, `${value} by ${step}`);
});
