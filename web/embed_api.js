// The message API for a page that embeds this one in an iframe. It is on
// only when the page's address names the origins allowed to use it,
// embed=https://course.example,https://other.example (each an exact origin;
// there is no wildcard); a message from any other origin, or not of the
// API's shape, is ignored: no reply, nothing done. Every request is
// { tunwel: 1, id, type, … }, answered { tunwel: 1, id, ok: true, result }
// or { tunwel: 1, id, ok: false, error: a sentence }, posted to the origin
// that asked alone. Requests (README, "Embedding"):
//   open { link }         the view of a start link ("view=trye&wells=4"), by
//                         the actions a user would send, once no view is open
//   action { action }     one action of the page ({ do: "click", id: 700 })
//   readings              the readings document
//   picture               the picture as a PNG data: URL
//   save-recording        the recording's text (recording.js)
//   load-recording { text, realTime }   replays a recording
//   subscribe { events }  events posted from now on, a list of "readings",
//                         "trial", "research": { tunwel: 1, event, … }
//   research { on }       the research events switched on or off
import { follow } from './page_events.js';
import { actionError } from './recording.js';
import { readStartLink } from './start_link.js';

// The allowed origins from the address; none when it names none.
export function embedOrigins(search) {
  const text = new URLSearchParams(search).get('embed');
  if (!text) return [];
  return text.split(',').map((s) => s.trim()).filter((s) => {
    try {
      const url = new URL(s);
      return (url.protocol === 'https:' || url.protocol === 'http:') && url.origin === s;
    } catch {
      return false;
    }
  });
}

// send(action): the page's way of sending a user's action; state(): the
// page's model of the windows; readings(): the readings; canvas: the
// picture; recording: recording.js's; research: research_events.js's.
export function setUpEmbedding({ send, state, readings, canvas, recording, research }) {
  const allowed = new Set(embedOrigins(location.search));
  if (allowed.size === 0) return;
  const subscribers = [];  // { source, origin, events }

  function post(target, origin, message) {
    target.postMessage({ tunwel: 1, ...message }, origin);
  }
  function emit(event, fields) {
    for (const s of subscribers) if (s.events.has(event)) post(s.source, s.origin, { event, ...fields });
  }

  // Sends the actions; resolves, once the program has answered them all,
  // with the refusals among them. The program in the page may answer
  // within the sending.
  function sendAll(actions) {
    const numbers = [];
    const answers = new Map();  // n: its refusal, or undefined
    let finish = null;
    const stopAnswers = follow('answer', ({ n, refused }) => {
      answers.set(n, refused);
      if (finish && numbers.every((k) => answers.has(k))) finish();
    });
    const stopRuns = follow('opened', () => finish?.());
    const stopActions = follow('action', ({ n }) => numbers.push(n));
    for (const action of actions) send(action);
    stopActions();
    return new Promise((resolve, reject) => {
      finish = () => {
        stopAnswers();
        stopRuns();
        if (numbers.length < actions.length) reject(new Error('The page\'s input is held (a recording is replayed, or the program has ended).'));
        else resolve(numbers.map((n) => answers.get(n)).filter((why) => why !== undefined));
      };
      if (numbers.length < actions.length || numbers.every((k) => answers.has(k))) finish();
    });
  }

  const requests = {
    async open({ link }) {
      const read = typeof link === 'string' ? readStartLink(link.startsWith('?') ? link : `?${link}`) : null;
      if (!read || read.actions.length === 0) throw new Error('The link names no view (view=trye, showey or showne).');
      if (!state()) throw new Error('The program has not shown its window yet.');
      if (state().dialogs.length !== 0) throw new Error('A view is open: finish it first.');
      const refusedByProgram = await sendAll(read.actions);
      return { notes: read.notes, refused: read.refused, refusedByProgram };
    },
    async action({ action }) {
      const wrong = actionError(action);
      if (wrong) throw new Error(`The action ${wrong}.`);
      return { refusedByProgram: await sendAll([action]) };
    },
    readings: () => readings(),
    picture: () => canvas.toDataURL('image/png'),
    'save-recording': () => recording.text(),
    async 'load-recording'({ text, realTime }) {
      if (typeof text !== 'string') throw new Error('The recording\'s text (text) is missing.');
      const error = await recording.replay(text, { realTime: realTime === true });
      if (error) throw new Error(error);
      return null;
    },
    subscribe({ events }, source, origin) {
      const known = ['readings', 'trial', 'research'];
      if (!Array.isArray(events) || !events.every((e) => known.includes(e))) {
        throw new Error(`The events are a list of ${known.join(', ')}.`);
      }
      const mine = subscribers.find((s) => s.source === source && s.origin === origin);
      if (mine) mine.events = new Set(events);
      else subscribers.push({ source, origin, events: new Set(events) });
      return events;
    },
    research({ on }) {
      research.set(on === true);
      return research.on;
    },
  };

  window.addEventListener('message', async (e) => {
    const m = e.data;
    if (!allowed.has(e.origin) || !e.source || typeof m !== 'object' || m === null || m.tunwel !== 1) return;
    if (!Object.hasOwn(requests, m.type) || m.id === undefined) return;
    try {
      post(e.source, e.origin, { id: m.id, ok: true, result: await requests[m.type](m, e.source, e.origin) });
    } catch (error) {
      post(e.source, e.origin, { id: m.id, ok: false, error: error.message });
    }
  });

  // The embedding page may ask once the program has shown its windows
  // (only the allowed origin's page gets this).
  const ready = () => {
    if (window.parent !== window) for (const origin of allowed) post(window.parent, origin, { event: 'ready' });
  };
  if (state()) ready();
  else {
    const unready = follow('state', () => {
      unready();
      ready();
    });
  }

  // A readings part shown, and in Try energy each trial logged.
  let trials = 0;
  follow('opened', () => { trials = 0; });
  follow('readings', ({ part, readings: all }) => {
    emit('readings', { part, readings: all });
    if (part !== 'view') return;
    const log = all.view?.log;
    if (!Array.isArray(log)) return;
    if (log.length < trials) trials = 0;
    for (; trials < log.length; ++trials) emit('trial', { trial: log[trials], wells: all.view.wells, xwid: all.view.xwid });
  });
  research.listen((entry) => emit('research', { entry }));
}
