// The picture's canvas painted in display frames, at most once a frame:
// the tile messages that came since the last frame are gathered, in the
// order they came, into one picture of the surface, and each tile marked
// there is painted once however many messages brought it, a rectangle at a
// time; what the page does after a picture (the state, the readings, the
// answers) waits until every picture before it is painted. Painting each
// message as it came, or a picture of a frame as soon as it came, made
// WebKit's page process crash in its accelerated canvas during drags, and
// paints nobody sees. A message is gathered as it comes, while its bytes
// (on the site the program's memory) hold, unless it must be inflated first
// or waits behind one that is (copied then). A page that gets no display
// frames (a hidden one, or a window the engine does not draw) counts a
// frame as passed after a while, so its picture is still painted.
import { copied, gatherTiles, inflated, isDeflated, paintGatheredTiles, readTiles } from './tiles.js';

// Longest wait for a display frame before one is taken as passed.
const kFrameAtMostMs = 100;

export class FramePainter {
  // `painted(n)`: n more messages are on the canvas.
  constructor(context, painted) {
    this.context = context;
    this.painted = painted;
    this.picture = null;  // { surface, dirty, size, columns }: what is gathered for the next frame
    this.gathered = 0;  // messages in it
    this.failed = 0;  // messages that could not be inflated, since the last frame
    this.waiting = [];  // in order: { tiles } ready to gather (null while inflating), or { failed }
    this.received = 0;
    this.done = 0;  // messages painted (or that could not be)
    this.after = [];  // { target, run }: to run once `target` messages are done
    this.frame = null;  // the display frame (and the timer standing in for it) asked for
    this.fallback = null;
    this.inFrame = false;  // whether the picture's frame is being painted, and what waited for it run
  }

  get pending() { return this.received - this.done; }

  take(data) {
    const t = readTiles(data);
    ++this.received;
    if (this.waiting.length === 0 && !isDeflated(t)) {
      this.gather(t);
      this.schedule();
      return;
    }
    const entry = { tiles: isDeflated(t) ? null : copied(t), failed: false };
    this.waiting.push(entry);
    if (!isDeflated(t)) return;
    inflated(t)
      .then((tiles) => { entry.tiles = tiles; })
      .catch((err) => {
        console.error('a picture could not be drawn', err);
        entry.failed = true;
      })
      .finally(() => {
        while (this.waiting[0]?.tiles || this.waiting[0]?.failed) {
          const first = this.waiting.shift();
          if (first.failed) ++this.failed;
          else this.gather(first.tiles);
        }
        this.schedule();
      });
  }

  // Runs `run` once every message taken so far is painted: now, if it is.
  afterPainted(run) {
    if (this.after.length === 0 && this.pending === 0) run();
    else this.after.push({ target: this.received, run });
  }

  // What waited for the pictures of a connection or run that has gone.
  forget() {
    this.after = [];
  }

  gather(t) {
    const { width, height } = this.context.canvas;
    let p = this.picture;
    if (p?.size !== t.size || p.columns !== t.columns || p.surface.width !== width || p.surface.height !== height) {
      if (this.gathered > 0) paintGatheredTiles(this.context, p);  // what the old layout holds
      const rows = Math.ceil(height / t.size);
      p = this.picture = { surface: new ImageData(width, height), dirty: new Uint8Array(rows * t.columns), size: t.size, columns: t.columns };
    }
    gatherTiles(t, p);
    ++this.gathered;
  }

  schedule() {
    if (this.frame !== null) return;
    this.frame = requestAnimationFrame(() => this.frameBegins());
    this.fallback = setTimeout(() => this.frameBegins(), kFrameAtMostMs);
  }

  frameBegins() {
    cancelAnimationFrame(this.frame);
    clearTimeout(this.fallback);
    this.frame = null;
    this.inFrame = true;
    try {
      this.paint();
    } finally {
      this.inFrame = false;
    }
  }

  // Paints what is gathered, then runs what waited for it.
  paint() {
    const painted = this.gathered;
    if (painted > 0) paintGatheredTiles(this.context, this.picture);
    this.done += painted + this.failed;
    this.gathered = this.failed = 0;
    if (painted > 0) this.painted(painted);
    while (this.after.length > 0 && this.after[0].target <= this.done) {
      const { run } = this.after.shift();
      try {
        run();
      } catch (err) {
        reportError(err);  // as a message handler's own would be, and what follows still runs
      }
    }
  }
}
