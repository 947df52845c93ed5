// A recording replayed: its actions sent in order through the page's path
// for a user's actions, at once or in real time (each after the time that
// separated it from the one before when it was recorded), paused, resumed,
// and moved to any action. Forward means sending the actions up to it; back
// means running the program anew on the recording's run file and sending
// the actions from the start: the program is deterministic, so it comes to
// the same state as when it was recorded.
export class Replay {
  // recording: { runFile, actions } (recording.js); restart(): runs the
  // program anew on the recording's run file; deliver(action): sends an
  // action as the page does; changed(): the position, playing or end moved.
  constructor(recording, { restart, deliver, changed }) {
    this.actions = recording.actions;
    this.restart = restart;
    this.deliver = deliver;
    this.changed = changed;
    this.begun = false;  // the replay's own run has begun
    this.position = 0;  // actions sent since it began
    this.playing = false;
    this.realTime = false;
    this.timer = null;
    this.moves = 0;  // counts seeks, so that a late one wins
  }

  get length() { return this.actions.length; }
  get done() { return this.position === this.length; }

  // Runs the program anew and plays from the first action.
  async begin() {
    await this.seek(0);
    this.play();
  }

  play() {
    if (this.done) return;
    this.playing = true;
    this.next();
    this.changed();
  }

  pause() {
    this.playing = false;
    clearTimeout(this.timer);
    this.timer = null;
    this.changed();
  }

  // Paused with the first `position` actions sent.
  async seek(position) {
    const moves = ++this.moves;
    this.pause();
    const target = Math.max(0, Math.min(this.length, position));
    if (!this.begun || target < this.position) {
      const begun = this.begun;
      this.begun = false;  // a seek while the program starts anew waits for it too
      try {
        await this.restart();
      } catch (e) {
        if (moves === this.moves) this.begun = begun;
        throw e;
      }
      if (moves !== this.moves) return;
      this.begun = true;
      this.position = 0;
    }
    while (this.position < target) this.deliver(this.actions[this.position++].action);
    this.changed();
  }

  // Sends the next action now (at once: all that are left), or waits for
  // its time in real time.
  next() {
    if (!this.playing) return;
    if (!this.realTime) {
      while (this.position < this.length) this.deliver(this.actions[this.position++].action);
    } else if (this.position < this.length) {
      const previous = this.position === 0 ? 0 : this.actions[this.position - 1].t;
      this.timer = setTimeout(() => {
        this.timer = null;
        this.deliver(this.actions[this.position++].action);
        this.changed();
        this.next();
      }, this.actions[this.position].t - previous);
      return;
    }
    this.playing = false;
    this.changed();
  }

  // The replay given up: nothing more is sent.
  stop() {
    ++this.moves;
    this.playing = false;
    clearTimeout(this.timer);
    this.timer = null;
  }
}
