// The page's side of start links (start_link.js): the link of the page's
// own address is applied once, when the program first shows its state with
// no view open (on the served page another page may have one open, which is
// not taken away: the link is then offered as a button); what it used and
// refused is said under the toolbar. "Copy link to this view" copies the
// link that reopens the open view as it is.
import { linkFor, readStartLink } from './start_link.js';
import { el as element } from './view_tree.js';

// send: the page's way of sending a user's action; readingsToggle: the
// toolbar's Readings box; readings(): the readings the page has.
export function setUpStartLink({ send, readingsToggle, readings }) {
  const toolbar = document.getElementById('toolbar');
  const copy = element('button', { id: 'copy-link', class: 'tool', type: 'button', disabled: '' }, 'Copy link to this view');
  const offer = element('button', { id: 'open-linked-view', class: 'tool', type: 'button', hidden: '' }, 'Open the linked view');
  document.getElementById('tools').append(offer, copy);
  const note = element('div', { id: 'start-link-note', role: 'status' });
  note.hidden = true;
  toolbar.after(note);

  const link = readStartLink(location.search);
  let pending = link !== null && link.caption !== null;
  let model = null;

  function say(lines) {
    note.replaceChildren(...lines.map((line) => element('p', {}, line)));
    note.hidden = lines.length === 0;
  }
  if (link) {
    say([...link.notes, ...link.refused]);
    if (link.readings !== null && readingsToggle.checked !== link.readings) {
      readingsToggle.checked = link.readings;
      readingsToggle.dispatchEvent(new Event('change'));
    }
  }

  const free = () => model !== null && model.dialogs.length === 0 && model.menuEnabled;
  function apply() {
    pending = false;
    offer.hidden = true;
    for (const action of link.actions) send(action);
  }
  offer.addEventListener('click', () => { if (free()) apply(); });

  copy.addEventListener('click', async () => {
    const href = linkFor(model?.dialogs[0], readings(), readingsToggle.checked, location.href);
    if (!href) return;
    copy.dataset.link = href;
    try {
      await navigator.clipboard.writeText(href);
      say([`Link copied: ${href}`]);
    } catch {
      say([`Link to this view (copy it from here): ${href}`]);
    }
  });

  let first = true;
  return {
    // The page's model of the program's windows, each time it is shown.
    shown(state, menuEnabled) {
      model = { dialogs: state.dialogs, menuEnabled };
      copy.disabled = state.dialogs.length === 0;
      if (!pending) return;
      if (first && free()) apply();
      else offer.hidden = false;
      offer.disabled = !free();
      first = false;
    },
  };
}
