// A horizontal scroll bar control. It shows the position the program set:
// the bar moves only when the program moves it, except that a dragged thumb
// follows the pointer. Arrows send line notifications, the trough page
// notifications (both repeat while held), the thumb thumb-track while dragged
// and thumb-position when let go; every press ends with end-scroll. A click
// that no pointer press came before (what a screen reader's activation
// sends) is a short press. The click that ends a thumb drag (a short drag
// by a finger ends in one, wherever the thumb has gone) is no press at all.
//
// Assistive technology sees a slider named by its label, whose value is the
// text the program shows beside it.
import { el } from './view_tree.js';

export const SB = {
  lineLeft: 0, lineRight: 1, pageLeft: 2, pageRight: 3,
  thumbPosition: 4, thumbTrack: 5, left: 6, right: 7, endScroll: 8,
};

const repeatDelay = 400;  // ms before a held arrow or trough repeats
const repeatEvery = 50;

// The keys of the classic bar, except that Up and Down go as on the slider
// the bar is exposed as (Up increases): assistive technology's increment and
// decrement come as those keys.
const keyCodes = {
  ArrowLeft: SB.lineLeft, ArrowDown: SB.lineLeft,
  ArrowRight: SB.lineRight, ArrowUp: SB.lineRight,
  PageUp: SB.pageLeft, PageDown: SB.pageRight,
  Home: SB.left, End: SB.right,
};

export class ScrollBar {
  constructor(id, send) {
    this.id = id;
    this.send = send;
    this.min = 0;
    this.max = 100;
    this.pos = 0;
    this.enabled = true;
    this.drag = null;      // {grab, pos} while the thumb is dragged
    this.dragPointer = null;  // the pointer of the last thumb drag, whose click is swallowed
    this.repeat = null;    // the timer of a held arrow or trough
    this.keyHeld = null;

    this.left = el('div', { class: 'sb-arrow left' });
    this.right = el('div', { class: 'sb-arrow right' });
    this.thumb = el('div', { class: 'sb-thumb' });
    this.trough = el('div', { class: 'sb-trough' }, this.thumb);
    this.element = el('div', { class: 'control scrollbar', role: 'slider', 'aria-orientation': 'horizontal' },
      this.left, this.trough, this.right);

    this.element.addEventListener('pointerdown', () => { this.dragPointer = null; }, true);
    this.element.addEventListener('click', (e) => this.swallowDragClick(e), true);
    this.hold(this.left, () => SB.lineLeft);
    this.hold(this.right, () => SB.lineRight);
    this.hold(this.trough, (e) => this.pageCode(e), (e) => e.target === this.trough);
    this.thumb.addEventListener('pointerdown', (e) => this.startDrag(e));
    this.thumb.addEventListener('pointermove', (e) => this.moveDrag(e));
    this.thumb.addEventListener('pointerup', (e) => this.endDrag(e));
    this.thumb.addEventListener('pointercancel', (e) => this.endDrag(e));
  }

  update(c) {
    Object.assign(this.element.style, { left: `${c.x}px`, top: `${c.y}px`, width: `${c.w}px`, height: `${c.h}px` });
    this.width = c.w;
    this.height = c.h;
    this.min = c.min;
    this.max = c.max;
    this.pos = c.pos;
    this.enabled = c.enabled;
    this.element.classList.toggle('disabled', !c.enabled);
    this.element.setAttribute('aria-disabled', String(!c.enabled));
    this.element.setAttribute('aria-valuemin', c.min);
    this.element.setAttribute('aria-valuemax', c.max);
    this.element.setAttribute('aria-valuenow', c.pos);
    this.element.dataset.pos = String(c.pos);
    const a = this.arrowWidth();
    for (const el of [this.left, this.right]) el.style.width = `${a}px`;
    this.thumb.style.width = `${a}px`;
    this.placeThumb(this.drag ? this.drag.pos : this.pos);
  }

  // The label and the value text (empty: the position is the value).
  describe(name, valueText) {
    this.element.setAttribute('aria-label', name);
    if (valueText) this.element.setAttribute('aria-valuetext', valueText);
    else this.element.removeAttribute('aria-valuetext');
  }

  // Classic proportions: square arrows, and a thumb as wide as an arrow.
  arrowWidth() { return Math.max(4, Math.min(this.height, Math.floor(this.width / 3))); }
  travel() { return Math.max(1, this.width - 3 * this.arrowWidth()); }

  placeThumb(pos) {
    const span = this.max - this.min;
    const x = span > 0 ? ((pos - this.min) * this.travel()) / span : 0;
    this.thumb.style.left = `${Math.round(x)}px`;
  }

  // Layout pixels per screen pixel: the window may be scaled to fit.
  scale() {
    const r = this.element.getBoundingClientRect();
    return r.width > 0 ? r.width / this.width : 1;
  }

  notify(code, pos = 0) {
    this.send({ do: 'scroll', id: this.id, code, pos });
  }

  pageCode(e) {
    const thumb = this.thumb.getBoundingClientRect();
    if (e.clientX < thumb.left) return SB.pageLeft;
    if (e.clientX >= thumb.right) return SB.pageRight;
    return null;  // the thumb has reached the pointer
  }

  // A press on an arrow or the trough: one notification, repeated while held,
  // then end-scroll.
  hold(element, codeAt, accept = () => true) {
    let last = null;
    let pressed = false;  // the click that ends a pointer press is not another one
    element.addEventListener('pointerdown', (e) => {
      pressed = false;
      if (!this.enabled || e.button !== 0 || !accept(e)) return;
      pressed = true;
      e.preventDefault();
      element.setPointerCapture(e.pointerId);
      last = e;
      const code = codeAt(e);
      if (code === null) return;
      element.classList.add(element === this.trough ? 'paging' : 'pressed');
      this.notify(code);
      const again = () => {
        const c = codeAt(last);
        if (c !== null) this.notify(c);
        this.repeat = setTimeout(again, repeatEvery);
      };
      this.repeat = setTimeout(again, repeatDelay);
    });
    element.addEventListener('pointermove', (e) => { last = e; });
    const release = () => {
      if (last === null) return;
      last = null;
      clearTimeout(this.repeat);
      this.repeat = null;
      element.classList.remove('pressed', 'paging');
      this.notify(SB.endScroll);
    };
    element.addEventListener('pointerup', release);
    element.addEventListener('pointercancel', (e) => {
      pressed = false;
      release(e);
    });
    element.addEventListener('click', (e) => {
      if (pressed) {
        pressed = false;
        return;
      }
      if (!this.enabled || !accept(e)) return;
      const code = codeAt(e);
      if (code === null) return;
      this.notify(code);
      this.notify(SB.endScroll);
    });
  }

  // A click by the pointer of the thumb drag before (a click without a
  // pointer id, from an engine whose clicks have none, too).
  swallowDragClick(e) {
    if (this.dragPointer === null || (e.pointerId !== undefined && e.pointerId !== this.dragPointer)) return;
    this.dragPointer = null;
    e.stopPropagation();
  }

  startDrag(e) {
    if (!this.enabled || e.button !== 0) return;
    e.preventDefault();
    e.stopPropagation();
    this.thumb.setPointerCapture(e.pointerId);
    this.dragPointer = e.pointerId;
    const thumb = this.thumb.getBoundingClientRect();
    this.drag = { grab: (e.clientX - thumb.left) / this.scale(), pos: this.pos };
  }

  moveDrag(e) {
    if (!this.drag) return;
    const trough = this.trough.getBoundingClientRect();
    const x = (e.clientX - trough.left) / this.scale() - this.drag.grab;
    const span = this.max - this.min;
    const pos = Math.min(this.max, Math.max(this.min, this.min + Math.round((x * span) / this.travel())));
    if (pos === this.drag.pos) return;
    this.drag.pos = pos;
    this.placeThumb(pos);
    this.notify(SB.thumbTrack, pos);
  }

  endDrag(e) {
    if (!this.drag) return;
    e.stopPropagation();
    const { pos } = this.drag;
    this.drag = null;
    this.notify(SB.thumbPosition, pos);
    this.notify(SB.endScroll);
    this.placeThumb(this.pos);
  }

  // Keys while the bar has the focus; true when the key was the bar's.
  keyDown(key) {
    const code = keyCodes[key];
    if (code === undefined || !this.enabled) return false;
    this.keyHeld = key;
    this.notify(code);
    return true;
  }

  keyUp(key) {
    if (key !== this.keyHeld) return false;
    this.keyHeld = null;
    this.notify(SB.endScroll);
    return true;
  }
}
