// The explorations' tables as CSV, with the columns tunwel-states and
// tunwel-levels write for the same numbers, so that a teacher's sheet takes
// either.
import { fixed } from './readings_text.js';

const csv = (header, rows) => `${[header, ...rows].map((r) => r.join(',')).join('\n')}\n`;

// One state's probability in each well, then inside the barriers.
export function probabilityCsv(state) {
  return csv(['well', 'probability'],
    [...state.wells.map((p, i) => [i + 1, fixed(p, 10)]), ['barriers', fixed(state.barriers, 10)]]);
}

// The probability in each well and inside the barriers at each time.
export function tunnelCsv(tunnel) {
  const rows = [];
  tunnel.times.forEach((t, i) => {
    tunnel.in_wells.forEach((w, well) => rows.push([t, well + 1, fixed(w[i], 6)]));
    rows.push([t, 'barriers', fixed(tunnel.in_barriers[i], 6)]);
  });
  return csv(['t_fs', 'well', 'probability'], rows);
}

// The crystal's bands at the view's width, as tunwel-levels --crystal.
export function crystalCsv(view, crystal) {
  return csv(['pos', 'xwid', 'band', 'crystal_lo', 'crystal_hi'], crystal.bands.map((b) => [view.pos,
    fixed(crystal.xwid, 5), b.band, fixed(b.crystal_lo, 10), fixed(b.crystal_hi, 10)]));
}

// The row's levels with their wave numbers, as tunwel-levels --bloch.
export function blochCsv(view, crystal) {
  return csv(['pos', 'xwid', 'itype', 'band', 'ist', 'energy', 'j', 'k'], crystal.levels.map((l) => [view.pos,
    fixed(crystal.xwid, 5), l.itype, l.band, l.ist, fixed(l.energy, 10), l.j, fixed(l.k, 10)]));
}
