// The readings in words and in CSV: the summary of the picture that the
// canvas is named by and the live region announces, and the tables as
// tunwel-levels writes them (its column names where they apply).

export const fixed = (v, digits) => (v === null || v === undefined ? '' : Number(v).toFixed(digits));
export const nm = (v) => `${fixed(v, 4)} nm`;
export const eV = (v, digits = 7) => `${fixed(v, digits)} eV`;
export const wellsText = (n) => `${n} ${n === 1 ? 'well' : 'wells'}`;

// The level's band and its place in the band, counted from 1 as a student
// counts them: level e(k*N + s + 1) of N wells is state s + 1 of band k + 1
// (one well's e2 is in the second band).
export function bandOf(level) {
  const n = level.wells;
  const number = Number(level.label.slice(1));
  return { band: Math.floor((number - 1) / n) + 1, state: ((number - 1) % n) + 1 };
}

// The kinds of view the readings name. Readings of any other kind are an
// error, which the panel shows: the page is older or newer than the program.
export const viewKinds = ['try-energy', 'show-psi', 'show-bands'];

export class UnknownViewKind extends Error {
  constructor(kind) {
    super(`The readings name a kind of view that this page does not know: ${JSON.stringify(kind)}. `
      + 'Reload the page to get the one that belongs to the program.');
    this.name = 'UnknownViewKind';
  }
}

// The view's kind, one of viewKinds; throws UnknownViewKind for another.
export function kindOf(v) {
  if (!viewKinds.includes(v.kind)) throw new UnknownViewKind(v.kind);
  return v.kind;
}

// The picture in one sentence, from the readings.
export function summary(readings) {
  const v = readings?.view;
  if (!v) return 'The picture of the program: no view has been opened yet';
  const kind = kindOf(v);
  const width = `barrier ${nm(v.xwid)}`;
  if (kind === 'show-bands') {
    const bands = v.bands.map((b) => `band ${b.band + 1} from ${fixed(b.lowest, 4)} to ${fixed(b.highest, 4)} eV`);
    return `Show bands, ${width}: ${bands.join(', ')}`;
  }
  if (kind === 'show-psi') {
    if (v.states.length === 0) return `Show psi and energy, ${width}: no state drawn`;
    const states = v.states.map((s) => `${s.label} of ${wellsText(s.wells)} at ${fixed(s.energy, 4)} eV`);
    const envelopes = v.envelopes.map((e) => `envelope of ${e.half_waves} half-waves`);
    return `Show psi and energy, ${width}: ${[...states, ...envelopes].join(', ')}`;
  }
  return `Try energy, ${wellsText(v.wells)}, ${width}: energy ${fixed(v.energy, 6)} eV, yend ${fixed(v.yend, 6)}`;
}

const csv = (header, rows) => `${[header, ...rows].map((r) => r.join(',')).join('\n')}\n`;
const levelsRow = (v, l) => [v.pos, fixed(v.xwid, 5), l.itype, l.band, l.ist, fixed(l.energy, 10), l.label];

// The view's table: the trial log, the states drawn, or the twelve levels.
export function viewCsv(readings) {
  const v = readings?.view;
  if (!v) return '';
  const kind = kindOf(v);
  if (kind === 'try-energy') {
    return csv(['pos', 'xwid', 'itype', 'energy', 'yend', 'sign_change'],
      v.log.map((t) => [v.pos, fixed(v.xwid, 5), v.itype, fixed(t.energy, 10), fixed(t.yend, 6), t.sign_change ? 1 : 0]));
  }
  const levels = kind === 'show-psi' ? v.states : v.levels;
  return csv(['pos', 'xwid', 'itype', 'band', 'ist', 'energy', 'label'], levels.map((l) => levelsRow(v, l)));
}

// The fan chart's data, row by row as tunwel-levels writes them.
export function fanCsv(readings) {
  const fan = readings?.fan;
  if (!fan) return '';
  const rows = [];
  fan.pos.forEach((pos, i) => {
    for (const s of fan.states) rows.push([pos, fixed(fan.xwid[i], 5), s.itype, s.band, s.ist, fixed(s.energy[i], 10)]);
  });
  return csv(['pos', 'xwid', 'itype', 'band', 'ist', 'energy'], rows);
}
