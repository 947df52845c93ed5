// Tunnelling in time: |Ψ(x,t)|² of the electron started in well 1, with
// Ψ(x,t) = Σ cₙ ψₙ(x) e^(−iEₙt/ħ) from the tunnel part's states, drawn a
// frame at a time (requestAnimationFrame, so at the display's rate in
// either transport) over the row, with play, pause, step, a speed and the
// time in fs. Space plays and pauses and the arrows step while the
// controls have the focus; with reduced motion asked for it starts paused.
import { LineChart } from './line_chart.js';
import { fixed } from './readings_text.js';
import { h, make } from './view_tree.js';

const el = (tag, attrs, ...children) => make(h(tag, attrs, ...children));
const speeds = [0.25, 0.5, 1, 2, 4];
const spanSeconds = 12;  // at 1×, the part's times (two periods) pass in this long

// |Ψ(x,t)|² at every position of the part, into `out` (`im` the imaginary
// part's room: a frame allocates nothing).
export function densityAt(tunnel, t, out = new Float64Array(tunnel.x.length), im = new Float64Array(out.length)) {
  out.fill(0);
  im.fill(0);
  for (const s of tunnel.states) {
    const phase = -(s.energy * t) / tunnel.hbar;
    const re = s.c * Math.cos(phase);
    const ii = s.c * Math.sin(phase);
    const psi = s.psi;
    for (let i = 0; i < psi.length; i++) {
      out[i] += re * psi[i];
      im[i] += ii * psi[i];
    }
  }
  for (let i = 0; i < out.length; i++) out[i] = out[i] * out[i] + im[i] * im[i];
  return out;
}

// The wells of the row [0, length] of n cells with barriers xwid wide
// (half a barrier at each end), as [from, to] in nm.
function wellSpans(n, length, xwid) {
  const d = length / n;
  return Array.from({ length: n }, (_, i) => [i * d + xwid / 2, (i + 1) * d - xwid / 2]);
}

export class TunnelAnimation {
  constructor() {
    this.chart = new LineChart({ xLabel: 'x (nm)', yLabel: '|Ψ(x,t)|² (1/nm)' });
    this.start = this.button('Start in well 1', () => { this.seek(0); this.play(!this.reduced()); });
    this.playButton = this.button('Play', () => this.play(!this.playing));
    this.playButton.setAttribute('aria-pressed', 'false');
    this.back = this.button('Step back', () => this.stepBy(-1));
    this.forward = this.button('Step', () => this.stepBy(1));
    this.speed = el('select', { 'aria-label': 'Speed' }, ...speeds.map((s) => el('option', { value: String(s) }, `${s}×`)));
    this.speed.value = '1';
    this.clock = el('output', { class: 'clock', 'aria-live': 'off' });
    this.controls = el('div', { class: 'animation-controls', role: 'group', 'aria-label': 'Tunnelling animation' },
      this.start, this.playButton, this.back, this.forward, el('label', {}, 'Speed ', this.speed), this.clock);
    this.controls.addEventListener('keydown', (e) => this.key(e));
    this.controls.addEventListener('keyup', (e) => { if (e.key === ' ') e.preventDefault(); });
    this.element = el('div', { class: 'tunnel-animation' }, this.controls, this.chart.element);
    this.tunnel = null;
    this.curve = null;  // none while the part gives nothing to chart
    this.t = 0;
    this.playing = false;
    this.frame = 0;
    this.last = null;
  }

  button(text, action) {
    const b = el('button', { type: 'button' }, text);
    b.addEventListener('click', action);
    return b;
  }

  reduced() {
    return window.matchMedia('(prefers-reduced-motion: reduce)').matches;
  }

  key(e) {
    if (e.key === ' ' && e.target !== this.speed) {
      e.preventDefault();
      if (!e.repeat) this.play(!this.playing);
    } else if ((e.key === 'ArrowRight' || e.key === 'ArrowLeft') && e.target !== this.speed) {
      e.preventDefault();
      this.stepBy(e.key === 'ArrowRight' ? 1 : -1);
    }
  }

  // A new tunnel part: the row and its states, the time kept where it is.
  take(tunnel) {
    this.tunnel = tunnel;
    const n = tunnel.x.length;
    this.density = new Float64Array(n);
    this.imaginary = new Float64Array(n);
    const peak = Math.max(...densityAt(tunnel, 0));
    const length = tunnel.x.at(-1);
    this.curve = null;
    if (!this.chart.axesOver(0, length, 0, peak * 1.1)) return;
    this.chart.barriers(wellSpans(tunnel.wells, length, tunnel.xwid), length);
    this.curve = this.chart.line(tunnel.x, this.density, '#ffffff', 'curve density');
    this.end = tunnel.times.at(-1);
    this.dt = tunnel.times[1] - tunnel.times[0];
    this.seek(Math.min(this.t, this.end));
    if (this.reduced()) this.play(false);
  }

  seek(t) {
    this.t = t;
    this.draw();
    this.onTime?.(t);
  }

  stepBy(n) {
    if (!this.curve) return;
    this.play(false);
    this.seek(Math.min(this.end, Math.max(0, Math.round(this.t / this.dt + n) * this.dt)));
  }

  play(on) {
    this.playing = on && this.curve !== null;
    this.playButton.setAttribute('aria-pressed', String(this.playing));
    this.playButton.textContent = this.playing ? 'Pause' : 'Play';
    cancelAnimationFrame(this.frame);
    this.last = null;
    if (this.playing) this.frame = requestAnimationFrame((now) => this.tick(now));
  }

  tick(now) {
    if (!this.playing) return;
    if (this.last !== null && this.element.isConnected) {
      const t = this.t + ((now - this.last) / 1000) * (this.end / spanSeconds) * Number(this.speed.value);
      this.seek(t > this.end ? t - this.end : t);
    }
    this.last = now;
    this.frame = requestAnimationFrame((n) => this.tick(n));
  }

  // One frame: |Ψ|² at this.t into the curve, and the clock.
  draw() {
    if (!this.curve) return;
    densityAt(this.tunnel, this.t, this.density, this.imaginary);
    this.curve.setAttribute('points', this.chart.points(this.tunnel.x, this.density));
    this.clock.textContent = `t = ${fixed(this.t, 2)} fs`;
    this.chart.name(`|Ψ(x,t)|² of the electron started in well 1, ${this.tunnel.wells} wells, at t = ${fixed(this.t, 2)} fs`);
  }

  stop() {
    this.play(false);
  }
}
