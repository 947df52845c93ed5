// The explorations in the Readings panel, from the readings' parts
// "probability", "tunnel" and "crystal": where the electron is (|psi|² and
// the probability in each well), tunnelling in time (the animation and the
// probability in each well against time) and the crystal's bands (E(k) and
// the band table). Each chart is named by a one-line summary and has its
// data as a table; each table copies and downloads as CSV.
import { blochCsv, crystalCsv, probabilityCsv, tunnelCsv } from './explore_csv.js';
import { LineChart } from './line_chart.js';
import { fixed, viewKinds } from './readings_text.js';
import { swatch } from './swatch.js';
import { TunnelAnimation } from './tunnel_animation.js';
import { h, make, tableTree } from './view_tree.js';

const el = (tag, attrs, ...children) => make(h(tag, attrs, ...children));
const percent = (p) => `${(100 * p).toFixed(1)} %`;

const table = (caption, headers, rows) => make(tableTree(caption, headers, rows));

// Well i's line against time, in the colour of the band's state i (any
// N distinct colours would do: the states' are the picture's own).
const wellColour = (t, i) => t.states[i]?.colour ?? '#ffffff';

// A chart's data as a table, folded away under the chart and made when it
// is first unfolded (a change of width redoes every chart).
function chartData(makeTable) {
  const details = el('details', { class: 'chart-data' }, h('summary', {}, 'Chart data'));
  details.addEventListener('toggle', () => { if (details.open && details.childNodes.length === 1) details.append(makeTable()); });
  return details;
}

export class ExplorePanel {
  // `csv` is { copy(text), download(text, name) }; `send` sends a panel command.
  constructor(send, csv) {
    this.send = send;
    this.csv = csv;
    this.animation = new TunnelAnimation();
    this.probability = el('section', { class: 'explore probability', 'aria-labelledby': 'explore-probability' });
    this.tunnel = el('section', { class: 'explore tunnel', 'aria-labelledby': 'explore-tunnel' });
    this.crystal = el('section', { class: 'explore crystal', 'aria-labelledby': 'explore-crystal' });
    this.element = el('div', { class: 'explorations' }, this.probability, this.tunnel, this.crystal);
    this.shown = {};
    this.update(null);
  }

  csvButtons(what, text, name) {
    const copy = el('button', { type: 'button' }, `Copy ${what} CSV`);
    copy.addEventListener('click', () => this.csv.copy(text()));
    const download = el('button', { type: 'button' }, `Download ${what} CSV`);
    download.addEventListener('click', () => this.csv.download(text(), name));
    return el('div', { class: 'explore-tools' }, copy, download);
  }

  // Redoes the sections whose part changed; none for a view of a kind this
  // page does not know (the panel says so).
  update(readings) {
    const view = viewKinds.includes(readings?.view?.kind) ? readings.view : null;
    const redo = (part, section, fill) => {
      const value = readings?.[part] ?? null;
      const key = part === 'tunnel' || part === 'crystal' ? [value, view?.kind] : [value];
      if (this.shown[part] && this.shown[part].every((v, i) => v === key[i])) return;
      this.shown[part] = key;
      section.replaceChildren();
      section.hidden = value === null || !view;
      if (!section.hidden) fill.call(this, section, value, view);
    };
    redo('probability', this.probability, this.fillProbability);
    redo('tunnel', this.tunnel, this.fillTunnel);
    redo('crystal', this.crystal, this.fillCrystal);
    if (this.tunnel.hidden) this.animation.stop();
  }

  fillProbability(section, p) {
    section.append(el('h3', { id: 'explore-probability' }, 'Where the electron is'));
    if (p.states.length === 0) {
      section.append(el('p', {}, 'Draw a state to see where its electron is.'));
      return;
    }
    const peak = Math.max(...p.states.flatMap((s) => s.density));
    const chart = new LineChart({ xLabel: 'x (nm)', yLabel: '|psi|² (1/nm)' });
    const length = p.x.at(-1);
    if (chart.axesOver(0, length, 0, peak * 1.1)) {
      const top = chart.axes.y.to;
      const scale = top / Math.max(...p.potential);
      const xs = p.boundaries.flatMap((b, i) => (i === 0 || i === p.boundaries.length - 1 ? [b] : [b, b]));
      const vs = p.potential.flatMap((v) => [v * scale, v * scale]);
      chart.line(xs, vs, '#9a9a9a', 'potential', chart.shade);
      for (const s of p.states) chart.line(p.x, s.density, s.colour).dataset.label = s.label;
    }
    const most = p.states.map((s) => `${s.label} most in well ${s.wells.indexOf(Math.max(...s.wells)) + 1}`);
    chart.name(`|psi|² of ${p.states.map((s) => s.label).join(', ')} over ${p.wells} wells, barriers ${fixed(p.xwid, 4)} nm: ${most.join('; ')}`);
    const wells = Array.from({ length: p.wells }, (_, i) => i);
    section.append(chart.element,
      chartData(() => table('|psi|² (1/nm) at x', ['x (nm)', ...p.states.map((s) => s.label)],
        p.x.map((x, i) => [fixed(x, 4), ...p.states.map((s) => fixed(s.density[i], 4))]))),
      table('Probability of finding the electron', ['Where', ...p.states.map((s) => s.label)],
        [...wells.map((w) => [`well ${w + 1}`, ...p.states.map((s) => percent(s.wells[w]))]),
          ['barriers', ...p.states.map((s) => percent(s.barriers))]]),
      ...p.states.map((s) => this.csvButtons(s.label, () => probabilityCsv(s), `tunwel-probability-${s.label}.csv`)));
  }

  fillTunnel(section, t, view) {
    section.append(el('h3', { id: 'explore-tunnel' }, 'Tunnelling in time'));
    if (view.kind === 'show-bands') {
      const bands = el('div', { class: 'explore-tools', role: 'group', 'aria-label': 'Band of the tunnelling' },
        ...[1, 2].map((b) => {
          const button = el('button', { type: 'button', 'aria-pressed': String(t.band === b - 1) }, `Band ${b}`);
          button.addEventListener('click', () => this.send({ do: 'readings', command: `tunnel-band-${b}` }));
          return button;
        }));
      section.append(bands);
    }
    section.append(el('p', {}, `${t.wells} wells, band ${t.band + 1}: the electron started in well 1 is the sum of `
      + `the band's ${t.states.length} states.${t.period === null ? '' : ` Period h/(E₂ − E₁) = ${fixed(t.period, 3)} fs.`}`));
    this.animation.onTime = null;
    this.animation.take(t);
    section.append(this.animation.element);

    const chart = new LineChart({ xLabel: 't (fs)', yLabel: 'probability' });
    if (chart.axesOver(0, t.times.at(-1), 0, 1)) {
      t.in_wells.forEach((w, i) => { chart.line(t.times, w, wellColour(t, i)).dataset.label = `well ${i + 1}`; });
      if (t.period !== null) [1, 2].forEach((n) => { if (n * t.period <= t.times.at(-1)) chart.mark(n * t.period, n === 1 ? 'h/(E₂−E₁)' : '', 'period'); });
      const now = chart.mark(0, '', 'now');
      this.animation.onTime = (time) => {
        const x = chart.px(time);
        now.setAttribute('x1', x);
        now.setAttribute('x2', x);
      };
    }
    const first = t.in_wells[0] ?? [];
    const least = first.indexOf(Math.min(...first));
    chart.name(`Probability in each of ${t.wells} wells against time to ${fixed(t.times.at(-1), 2)} fs`
      + `${least < 0 ? '' : `: well 1 from ${percent(first[0])} down to ${percent(first[least])} at ${fixed(t.times[least], 2)} fs`}`);
    const legend = el('p', { class: 'legend' }, ...t.in_wells.flatMap((_, i) => [i ? ' ' : '',
      swatch(wellColour(t, i)), ` well ${i + 1}`]));
    section.append(chart.element, legend, chartData(() => table('Probability in each well against time',
      ['t (fs)', ...t.in_wells.map((_, i) => `well ${i + 1}`), 'barriers'],
      t.times.map((time, i) => [fixed(time, 3), ...t.in_wells.map((w) => percent(w[i])), percent(t.in_barriers[i])]))),
    this.csvButtons('tunnelling', () => tunnelCsv(t), 'tunwel-tunnel.csv'));
    this.animation.onTime?.(this.animation.t);
  }

  fillCrystal(section, c, view) {
    section.append(el('h3', { id: 'explore-crystal' }, 'The crystal\'s bands'));
    const kMax = Math.PI / c.cell;
    const energies = [...c.bands.flatMap((b) => b.energy), ...c.levels.map((l) => l.energy)];
    const chart = new LineChart({ xLabel: 'k (1/nm)', yLabel: 'energy (eV)' });
    if (chart.axesOver(0, kMax, Math.min(0, ...energies), Math.max(...energies))) {
      for (const b of c.bands) chart.line(c.k, b.energy, '#d0d0d0', 'curve crystal-band').dataset.band = String(b.band + 1);
      for (const l of c.levels) chart.dot(l.k, l.energy, l.colour, l.label);
      chart.note('reduced zone, 0 ≤ k ≤ π/d');
    }
    chart.name(`E(k) of the crystal of cells ${fixed(c.cell, 4)} nm, bands ${c.bands.map((b) => `${b.band + 1} from `
      + `${fixed(b.crystal_lo, 4)} to ${fixed(b.crystal_hi, 4)} eV`).join(', ')}, with the ${c.levels.length} levels of ${c.wells} wells`);
    section.append(chart.element,
      table('Levels of the row on E(k)', ['Level', 'j', 'k (1/nm)', 'Energy (eV)'],
        c.levels.map((l) => [l.label, String(l.j), fixed(l.k, 4), fixed(l.energy, 7)])),
      this.csvButtons('levels', () => blochCsv(view, c), 'tunwel-bloch.csv'),
      table('Crystal and row: band edges', ['Quantity', ...c.bands.map((b) => `Band ${b.band + 1}`)],
        [['Crystal lowest (eV)', 'crystal_lo'], ['Crystal highest (eV)', 'crystal_hi'], ['Crystal width (eV)', 'crystal_width'],
          ['Row lowest (eV)', 'row_lowest'], ['Row highest (eV)', 'row_highest'], ['Row width (eV)', 'row_width']]
          .map(([name, key]) => [name, ...c.bands.map((b) => fixed(b[key], 7))])),
      this.csvButtons('bands', () => crystalCsv(view, c), 'tunwel-crystal.csv'));
  }
}
