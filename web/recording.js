// Recordings: "Save recording" writes the run's run file and every action
// since its start, each with its time in ms (with the program in the page,
// those the page sent; on the served page the program's own, from every
// page: served_recording.js); "Open recording…" runs the program anew on
// that run file and sends the actions again in order (replay.js, with its
// controls), the page's own input held meanwhile. As the program is
// deterministic, the replay's log and picture are the recorded run's. A file
// that is not such a recording is refused with a sentence saying what is
// wrong, and nothing else changes.
import { download } from './download.js';
import { Replay } from './replay.js';
import { replayControls } from './replay_controls.js';
import { servedKeeper } from './served_recording.js';
export const recordingVersion = 1;
const largest = 4 * 1024 * 1024;
const verbs = new Set(['menu', 'click', 'scroll', 'key', 'close', 'ok', 'readings']);
const numberFields = ['id', 'window', 'code', 'pos'];
const textFields = ['key', 'command'];

// The recording's { runFile, actions } from its text, or { error } naming
// what is wrong with it.
export function readRecording(text) {
  if (text.length > largest) return { error: `The recording is larger than ${largest / 1024 / 1024} MB.` };
  let r;
  try {
    r = JSON.parse(text);
  } catch {
    return { error: 'The recording is not complete JSON (cut short or not a recording).' };
  }
  if (typeof r !== 'object' || r === null || Array.isArray(r)) return { error: 'The recording is not a JSON object.' };
  if (r.version !== recordingVersion) {
    return { error: `The recording has version ${JSON.stringify(r.version)}; this page reads version ${recordingVersion}.` };
  }
  if (typeof r.runFile !== 'string') return { error: 'The recording has no run file text (runFile).' };
  if (!Array.isArray(r.actions)) return { error: 'The recording has no list of actions (actions).' };
  let last = 0;
  for (const [i, entry] of r.actions.entries()) {
    const wrong = entryError(entry, last);
    if (wrong) return { error: `Action ${i + 1} of the recording ${wrong}.` };
    last = entry.t;
  }
  return { runFile: r.runFile, actions: r.actions };
}

function entryError(entry, last) {
  if (typeof entry !== 'object' || entry === null) return 'is not an object';
  if (typeof entry.t !== 'number' || !(entry.t >= last)) return 'has no time (t) at or after the one before';
  return actionError(entry.action);
}

// What is wrong with a message given as the page's action, or null.
export function actionError(a) {
  if (typeof a !== 'object' || a === null || !verbs.has(a.do)) return 'is not an action of the program';
  for (const key of Object.keys(a)) {
    if (key === 'do') continue;
    if (numberFields.includes(key) ? !Number.isInteger(a[key]) : !textFields.includes(key) || typeof a[key] !== 'string') {
      return `has a wrong field ${JSON.stringify(key)}`;
    }
  }
  return null;
}

// What keeps the recording with the program in the page: every action sent
// since the run's start, each with its time; a replay runs the program anew
// on the recording's run file.
function pageKeeper(transport) {
  let actions = [];
  let startedAt = performance.now();
  return {
    recording: async () => ({ runFile: new TextDecoder().decode(transport.runFile()), actions }),
    start: (recording) => transport.start(new TextEncoder().encode(recording.runFile)),
    started() {
      actions = [];
      startedAt = performance.now();
    },
    note(action) {
      actions.push({ t: Math.round(performance.now() - startedAt), action });
    },
  };
}

// transport: the page's transport (the program in the page, or the served
// program: served_recording.js); deliver(action): sends an action as the
// page does; pages(): how many pages are connected; say(text): the page's
// note.
export function setUpRecording({ transport, deliver, pages, say }) {
  const keeper = transport.start ? pageKeeper(transport) : servedKeeper({ deliver, pages });
  const save = document.getElementById('save-recording');
  const open = document.getElementById('open-recording');
  const input = document.getElementById('recording-file');
  let replay = null;
  let replayStarting = false;
  save.hidden = false;
  open.hidden = false;

  const held = () => replay !== null && !replay.done;
  function changed() {
    document.body.toggleAttribute('data-replaying', held());
    controls.show(replay);
    if (!replay) return;
    if (replay.done) say(`Replayed a recording of ${replay.length} actions.`);
    else if (replay.playing) say('Replaying a recording: the page\'s own input is held.');
    else say(`Replay paused after action ${replay.position} of ${replay.length}: the page's own input is held until it ends or "End replay".`);
  }
  function endReplay() {
    replay?.stop();
    replay = null;
    changed();
    say('');
  }
  // A move of the replay that cannot be made says why.
  const move = (f) => f().catch((e) => say(e.message));
  const controls = replayControls({
    onPlay: () => replay?.play(),
    onPause: () => replay?.pause(),
    onSeek: (position) => replay && move(() => replay.seek(position)),
    onRealTime: (on) => {
      if (!replay) return;
      replay.realTime = on;
      if (replay.playing) {
        replay.pause();
        replay.play();
      }
    },
    onEnd: endReplay,
  });

  // Replays a recording's text; what is wrong with it or why it cannot be
  // replayed here (nothing done), or null.
  async function replayText(recordingText, { realTime = false } = {}) {
    const recording = readRecording(recordingText);
    if (recording.error) {
      say(recording.error);
      return recording.error;
    }
    replay?.stop();
    replay = new Replay(recording, {
      async restart() {
        replayStarting = true;
        try {
          await keeper.start(recording);
        } finally {
          replayStarting = false;
        }
      },
      deliver,
      changed,
    });
    replay.realTime = realTime;
    try {
      await replay.begin();
    } catch (e) {
      replay = null;
      changed();
      say(e.message);
      return e.message;
    }
    return null;
  }

  const text = async () => JSON.stringify({ version: recordingVersion, ...await keeper.recording() });
  save.addEventListener('click', () => move(async () => {
    download(new Blob([await text()], { type: 'application/json' }), 'tunwel-recording.json');
  }));
  open.addEventListener('click', () => input.click());
  input.addEventListener('change', async () => {
    const file = input.files[0];
    input.value = '';
    if (file) await replayText(await file.text(), { realTime: replay?.realTime ?? false });
  });

  return {
    // A fresh run: the recording starts anew; one that is not the replay's
    // own ends the replay.
    started() {
      keeper.started?.();
      if (replay && !replayStarting) endReplay();
    },
    // Whether the page's own input is held.
    get replaying() { return held(); },
    note: (action) => keeper.note?.(action),
    text,
    replay: replayText,
  };
}
