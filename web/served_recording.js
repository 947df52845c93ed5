// Recordings on the served page, where every connected page drives one
// program: the program keeps the recording itself (every action it took,
// from every page, with the run file; page_protocol.h's "recording"), and
// "Save recording" asks for it. The program cannot be run anew, so a
// recording is replayed only into a program as a fresh run would be: this
// the only page, no action taken since the program started, and the
// recording's run file the program's own; otherwise the page says why not.
// A replay there goes forward only.
import { follow } from './page_events.js';

// deliver(action): sends an action as the page does; pages(): how many
// pages are connected.
export function servedKeeper({ deliver, pages }) {
  // The program's recording, { version, runFile, actions, full }.
  function ask() {
    return new Promise((resolve, reject) => {
      const stops = [
        follow('recording', (message) => {
          stops.forEach((stop) => stop());
          resolve(message);
        }),
        follow('opened', () => {
          stops.forEach((stop) => stop());
          reject(new Error('The connection was made anew: ask again.'));
        }),
      ];
      deliver({ do: 'recording' });
    });
  }
  let started = false;
  return {
    async recording() {
      const { runFile, actions, full } = await ask();
      if (full) throw new Error('The program\'s recording reached 4 MB and stopped growing: it cannot be saved whole.');
      return { runFile, actions };
    },
    async start(recording) {
      if (started) throw new Error('On the served page a replay cannot go back: the program cannot be run anew here.');
      if (pages() !== 1) throw new Error(`The recording was not replayed: ${pages()} pages drive this program, and a replay needs it alone.`);
      const { runFile, actions } = await ask();
      if (actions.length > 0) {
        throw new Error('The recording was not replayed: the program has taken actions since it started. Start tunwel anew, or replay it with tunwel --headless --replay FILE.');
      }
      if (runFile !== recording.runFile) throw new Error('The recording was not replayed: it was made on another run file than this program\'s twl.run.');
      started = true;
    },
  };
}
