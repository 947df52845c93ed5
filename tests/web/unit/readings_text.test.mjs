// The readings in words and CSV: the picture's one-sentence summary in each
// view, and the tables in tunwel-levels's columns (pos, xwid, itype, band,
// ist, energy) with its digits.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { bandOf, eV, fanCsv, fixed, nm, summary, viewCsv, wellsText } from '../../../web/readings_text.js';

const tryEnergy = {
  kind: 'try-energy', wells: 1, pos: 500, xwid: 0.26, itype: 0, energy: 3.2, yend: -0.123456789,
  log: [{ energy: 3.2, yend: 0.5, sign_change: false }, { energy: 3.3, yend: -0.25, sign_change: true }],
};
const showPsi = {
  kind: 'show-psi', pos: 0, xwid: 0.02, itype: 3, states: [
    { label: 'e3', wells: 6, itype: 3, band: 0, ist: 2, energy: 1.23456789012, colour: '#e69f00' },
    { label: 'e7', wells: 6, itype: 3, band: 1, ist: 0, energy: 20.5, colour: '#56b4e9' }],
  envelopes: [{ half_waves: 3 }],
};
const showBands = {
  kind: 'show-bands', pos: 1000, xwid: 0.5, itype: 3,
  levels: [{ label: 'e1', itype: 3, band: 0, ist: 0, energy: 0.9 }, { label: 'e2', itype: 3, band: 0, ist: 1, energy: 1.1 }],
  bands: [{ band: 0, lowest: 0.9, highest: 1.1 }, { band: 1, lowest: 3.61234, highest: 4 }],
};

test('numbers with their digits and units, nothing for a missing one', () => {
  assert.deepEqual([fixed(1.23456, 2), fixed(null, 2), fixed(undefined, 3), fixed('2', 1)], ['1.23', '', '', '2.0']);
  assert.deepEqual([nm(0.26), eV(3.2), eV(3.2, 2)], ['0.2600 nm', '3.2000000 eV', '3.20 eV']);
  assert.deepEqual([wellsText(1), wellsText(8)], ['1 well', '8 wells']);
});

test('a level\'s band and state, counted from 1 in its number of wells', () => {
  const cases = [[1, 'e1', 1, 1], [1, 'e2', 2, 1], [6, 'e6', 1, 6], [6, 'e7', 2, 1], [8, 'e16', 2, 8], [4, 'e5', 2, 1]];
  for (const [wells, label, band, state] of cases)
    assert.deepEqual(bandOf({ wells, label }), { band, state }, `${label} of ${wells}`);
});

test('the picture in one sentence, in each view', () => {
  const cases = [
    [null, 'The picture of the program: no view has been opened yet'],
    [{ view: tryEnergy }, 'Try energy, 1 well, barrier 0.2600 nm: energy 3.200000 eV, yend -0.123457'],
    [{ view: showPsi }, 'Show psi and energy, barrier 0.0200 nm: e3 of 6 wells at 1.2346 eV, e7 of 6 wells at 20.5000 eV, '
      + 'envelope of 3 half-waves'],
    [{ view: { ...showPsi, states: [], envelopes: [] } }, 'Show psi and energy, barrier 0.0200 nm: no state drawn'],
    [{ view: showBands }, 'Show bands, barrier 0.5000 nm: band 1 from 0.9000 to 1.1000 eV, band 2 from 3.6123 to 4.0000 eV'],
  ];
  for (const [readings, said] of cases) assert.equal(summary(readings), said);
});

test('the view\'s table as CSV: the trial log, the states drawn, the twelve levels', () => {
  assert.equal(viewCsv({ view: tryEnergy }), 'pos,xwid,itype,energy,yend,sign_change\n'
    + '500,0.26000,0,3.2000000000,0.500000,0\n500,0.26000,0,3.3000000000,-0.250000,1\n');
  assert.equal(viewCsv({ view: showPsi }), 'pos,xwid,itype,band,ist,energy,label\n'
    + '0,0.02000,3,0,2,1.2345678901,e3\n0,0.02000,3,1,0,20.5000000000,e7\n');
  assert.equal(viewCsv({ view: showBands }), 'pos,xwid,itype,band,ist,energy,label\n'
    + '1000,0.50000,3,0,0,0.9000000000,e1\n1000,0.50000,3,0,1,1.1000000000,e2\n');
  assert.equal(viewCsv(null), '');
});

test('the chart\'s levels as CSV, position by position as tunwel-levels writes them', () => {
  const fan = {
    pos: [0, 10], xwid: [0.02, 0.0248], states: [
      { itype: 1, band: 0, ist: 0, energy: [1.5, 1.25] }, { itype: 1, band: 0, ist: 1, energy: [2, 2.125] }],
  };
  assert.equal(fanCsv({ fan }), 'pos,xwid,itype,band,ist,energy\n0,0.02000,1,0,0,1.5000000000\n'
    + '0,0.02000,1,0,1,2.0000000000\n10,0.02480,1,0,0,1.2500000000\n10,0.02480,1,0,1,2.1250000000\n');
  assert.equal(fanCsv({}), '');
});
