// Events for research, off until asked for ("Events" in the toolbar, or
// events=1 in the page's address): each action the page sent, once the
// program has answered it, with the view's readings after it, as one JSON
// line: { "t": ms since the events were switched on, "action": {…},
// "refused": why (only for an action the program refused), "view": the
// readings' view part }, in the order the actions were sent. "Download events" saves the lines as
// tunwel-events.jsonl; the embedding page may have them as they come
// (embed_api.js). The site itself sends them nowhere.
import { download } from './download.js';
import { follow } from './page_events.js';
import { el } from './view_tree.js';

// readings(): the readings the page has.
export function setUpResearchEvents({ readings }) {
  const tools = document.getElementById('tools');
  const box = el('input', { id: 'research-events', type: 'checkbox' });
  const save = el('button', { id: 'download-events', class: 'tool', type: 'button', hidden: '' }, 'Download events');
  tools.append(el('label', { class: 'tool' }, box, ' Events'), save);

  const lines = [];
  const listeners = new Set();
  const sent = new Map();  // actions not answered yet, by n
  let since = 0;

  function set(on) {
    box.checked = on;
    save.hidden = !on;
    since = performance.now();
    sent.clear();
  }
  box.addEventListener('change', () => set(box.checked));
  save.addEventListener('click', () => download(new Blob(lines.map((line) => `${line}\n`), { type: 'application/x-ndjson' }),
    'tunwel-events.jsonl'));
  if (new URLSearchParams(location.search).get('events') === '1') set(true);

  follow('opened', () => sent.clear());
  follow('action', ({ n, action }) => {
    if (box.checked) sent.set(n, { t: Math.round(performance.now() - since), action });
  });
  // In the order sent: a refusal is answered at once, before the pictures
  // of the actions sent before it.
  follow('answer', ({ n, refused }) => {
    const entry = sent.get(n);
    if (!entry) return;
    if (refused !== undefined) entry.refused = refused;
    entry.view = readings()?.view ?? null;
    for (const [k, first] of sent) {
      if (!('view' in first)) break;
      sent.delete(k);
      lines.push(JSON.stringify(first));
      for (const listener of listeners) listener(first);
    }
  });

  return {
    get on() { return box.checked; },
    set,
    // listener(entry) for each event from now on; returns its undoing.
    listen(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
