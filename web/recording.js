// Recordings, with the program in the page: "Save recording" writes the
// run's run file and every action sent since its start, each with its time
// in ms; "Open recording…" runs the program anew on that run file and sends
// the actions again in order, all at once, the page's own input held
// meanwhile. As the program is deterministic, the replay's log and picture
// are the recorded run's. A file that is not such a recording is refused
// with a sentence saying what is wrong, and nothing else changes.
import { download } from './download.js';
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
  const a = entry.action;
  if (typeof a !== 'object' || a === null || !verbs.has(a.do)) return 'is not an action of the program';
  for (const key of Object.keys(a)) {
    if (key === 'do') continue;
    if (numberFields.includes(key) ? !Number.isInteger(a[key]) : !textFields.includes(key) || typeof a[key] !== 'string') {
      return `has a wrong field ${JSON.stringify(key)}`;
    }
  }
  return null;
}

// transport: the program in the page; deliver(action): sends an action
// as the page does; say(text): the page's note.
export function setUpRecording({ transport, deliver, say }) {
  const save = document.getElementById('save-recording');
  const open = document.getElementById('open-recording');
  const input = document.getElementById('recording-file');
  let actions = [];
  let startedAt = performance.now();
  let replaying = false;
  save.hidden = false;
  open.hidden = false;

  save.addEventListener('click', () => {
    const text = JSON.stringify({ version: recordingVersion, runFile: new TextDecoder().decode(transport.runFile()), actions });
    download(new Blob([text], { type: 'application/json' }), 'tunwel-recording.json');
  });
  open.addEventListener('click', () => input.click());
  input.addEventListener('change', async () => {
    const file = input.files[0];
    input.value = '';
    if (!file) return;
    const recording = readRecording(await file.text());
    if (recording.error) {
      say(recording.error);
      return;
    }
    replaying = true;
    say('Replaying a recording: the page\'s own input is held.');
    await transport.start(new TextEncoder().encode(recording.runFile));
    for (const { action } of recording.actions) deliver(action);
    replaying = false;
    say(`Replayed a recording of ${recording.actions.length} actions.`);
  });

  return {
    // A fresh run: the recording starts anew.
    started() {
      actions = [];
      startedAt = performance.now();
    },
    // Whether the page's own input is held.
    get replaying() { return replaying; },
    note(action) {
      actions.push({ t: Math.round(performance.now() - startedAt), action });
    },
  };
}
