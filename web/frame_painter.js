// The picture's canvas painted in display frames, at most once a frame:
// the tile messages that came since the last frame are painted together, in
// the order they came, and what the page does after a picture (the state,
// the readings, the answers) waits until every picture before it is
// painted. Painting each message as it came, or a picture of a frame as soon
// as it came, made WebKit's page process crash in its accelerated canvas
// during drags, and paints nobody sees. Raw RGBA (the site) is gathered into
// one picture of the surface at once, while its bytes (the program's memory)
// hold, so that a tile is painted once a frame whatever number of messages
// brought it; PNG (the served page) is decoded ahead and painted in order. A
// page that gets no display frames (a hidden one, or a window the engine
// does not draw) counts a frame as passed after a while, so its picture is
// still painted.
import { decodeTiles, gatherRawTiles, isRaw, paintGatheredTiles, paintTiles, readTiles } from './tiles.js';

// Longest wait for a display frame before one is taken as passed.
const kFrameAtMostMs = 100;

export class FramePainter {
  // `painted(n)`: n more messages are on the canvas.
  constructor(context, painted) {
    this.context = context;
    this.painted = painted;
    this.queue = [];  // in order: { raw } gathered messages, or { tiles, image } decoded (or being decoded) PNG
    this.spare = null;  // a gathered surface's buffers, for the next
    this.received = 0;
    this.done = 0;  // messages painted (or that could not be)
    this.after = [];  // { target, run }: to run once `target` messages are done
    this.frame = null;  // the display frame (and the timer standing in for it) asked for
    this.fallback = null;
  }

  get pending() { return this.received - this.done; }

  take(data) {
    const t = readTiles(data);
    ++this.received;
    if (isRaw(t)) {
      let last = this.queue.at(-1);
      if (!last?.raw) this.queue.push(last = { raw: this.gathered(t), messages: 0 });
      gatherRawTiles(t, last.raw);
      ++last.messages;
      this.schedule();
      return;
    }
    const entry = { tiles: t, image: null, messages: 1 };
    this.queue.push(entry);
    decodeTiles(t)
      .then((image) => { entry.image = image; })
      .catch((err) => {
        console.error('a picture could not be drawn', err);
        entry.failed = true;
      })
      .finally(() => this.schedule());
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

  // A picture of the surface to gather raw tiles like t's in: the spare one,
  // unless the layout differs.
  gathered(t) {
    const spare = this.spare;
    this.spare = null;
    if (spare?.size === t.size && spare.columns === t.columns) return spare;
    const { width, height } = this.context.canvas;
    const rows = Math.ceil(height / t.size);
    return { surface: new ImageData(width, height), dirty: new Uint8Array(rows * t.columns), size: t.size, columns: t.columns };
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
    this.paint();
    if (this.queue.length > 0) this.schedule();
  }

  // Paints what is ready, in order, then runs what waited for it.
  paint() {
    let painted = 0;
    while (this.queue.length > 0) {
      const entry = this.queue[0];
      if (entry.raw) {
        paintGatheredTiles(this.context, entry.raw);
        this.spare = entry.raw;
        painted += entry.messages;
      } else if (entry.image) {
        paintTiles(this.context, entry.tiles, entry.image);
        entry.image.close?.();
        painted += entry.messages;
      } else if (!entry.failed) {
        break;  // still decoding: what came after it waits
      }
      this.queue.shift();
      this.done += entry.messages;
    }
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
