// The main window's menu bar, built from the menu in the window state. A
// command sends its id; a pop-up opens below its entry. The whole bar is
// disabled while the main window is (a dialog runs).
//
// By keyboard, as on the classic platform: F10 or Alt alone selects the bar
// (again: leaves it), Left and Right move between entries, Enter or Down
// opens a pop-up and Up and Down move through it, Enter chooses, Escape
// closes the pop-up and then leaves the bar, Alt with an entry's mnemonic
// opens it. The entries are one Tab stop (a roving tabindex); the bar gives
// the focus back to where it came from when it is left.
import { mnemonicOf, plainText, setLabel } from './text.js';
import { el } from './view_tree.js';

export class MenuBar {
  // fallback: where the focus goes on leaving when it came from nowhere.
  constructor(element, send, fallback) {
    this.element = element;
    this.send = send;
    this.fallback = fallback;
    this.signature = '';
    this.enabled = true;
    this.entries = [];   // { el, entry, popup, items: [{ el, entry }] }
    this.current = 0;    // the entry that is the Tab stop
    this.open = null;    // the entry whose pop-up is shown
    this.dropped = false;  // moving along the bar opens each pop-up, as after one was opened
    this.returnTo = null;
    this.altAlone = false;
    document.addEventListener('pointerdown', (e) => {
      if (this.open && !this.open.el.contains(e.target)) this.closePopup();
    });
    element.addEventListener('focusin', (e) => {
      if (!this.returnTo && e.relatedTarget && !element.contains(e.relatedTarget)) this.returnTo = e.relatedTarget;
    });
    element.addEventListener('focusout', (e) => {
      if (element.contains(e.relatedTarget)) return;
      this.dropped = false;
      this.closePopup();
      if (e.relatedTarget) this.returnTo = null;
    });
  }

  update(entries, enabled) {
    this.enabled = enabled;
    this.element.classList.toggle('disabled', !enabled);
    this.element.setAttribute('aria-disabled', String(!enabled));
    if (!enabled) this.closePopup();
    const signature = JSON.stringify(entries);
    if (signature !== this.signature) {
      this.signature = signature;
      this.entries = entries.map((entry) => this.makeEntry(entry));
      this.current = 0;
      this.element.replaceChildren(...this.entries.map((e) => e.el));
    }
    this.entries.forEach((e, i) => {
      const tabIndex = enabled && i === this.current ? 0 : -1;
      if (e.el.tabIndex !== tabIndex) e.el.tabIndex = tabIndex;
      e.el.setAttribute('aria-disabled', String(!enabled));
      for (const item of e.items) item.el.setAttribute('aria-disabled', String(!enabled));
    });
  }

  makeEntry(entry) {
    const label = el('span');
    setLabel(label, entry.text);
    const item = el('div', { class: 'menu-entry', role: 'menuitem', tabindex: '-1' }, label);
    const made = { el: item, entry, popup: null, items: [], mnemonic: mnemonicOf(entry.text) };
    if (made.mnemonic) item.setAttribute('aria-keyshortcuts', `Alt+${made.mnemonic.toUpperCase()}`);
    if (entry.kind === 'popup') {
      item.setAttribute('aria-haspopup', 'menu');
      item.setAttribute('aria-expanded', 'false');
      const popup = el('div', { class: 'popup', role: 'menu', 'aria-label': plainText(entry.text), hidden: '' });
      for (const child of entry.children) {
        const inner = this.makeItem(child);
        popup.append(inner.el);
        if (child.kind !== 'separator') made.items.push(inner);
      }
      item.append(popup);
      made.popup = popup;
      item.addEventListener('click', (e) => {
        if (!this.enabled || popup.contains(e.target)) return;
        if (this.open === made) this.closePopup();
        else this.openPopup(made);
      });
    } else {
      item.addEventListener('click', () => this.choose(entry));
    }
    return made;
  }

  makeItem(entry) {
    if (entry.kind === 'separator') return { el: el('div', { class: 'menu-separator', role: 'separator' }), entry };
    const item = el('div', { class: 'menu-item', role: 'menuitem', tabindex: '-1' });
    setLabel(item, entry.text);
    item.addEventListener('click', () => this.choose(entry));
    return { el: item, entry, mnemonic: mnemonicOf(entry.text) };
  }

  // A command leaves the bar (the focus goes back), then is sent.
  choose(entry) {
    if (!this.enabled) return;
    this.leave();
    if (entry.kind === 'command') this.send({ do: 'menu', id: entry.id });
  }

  openPopup(made) {
    this.closePopup();
    this.open = made;
    made.el.classList.add('open');
    made.el.setAttribute('aria-expanded', 'true');
    made.popup.hidden = false;
  }

  closePopup() {
    if (!this.open) return;
    const { el, popup } = this.open;
    this.open = null;
    el.classList.remove('open');
    el.setAttribute('aria-expanded', 'false');
    const hadFocus = popup.contains(document.activeElement);
    popup.hidden = true;
    if (hadFocus) el.focus();
  }

  select(index) {
    const n = this.entries.length;
    this.current = ((index % n) + n) % n;
    this.entries.forEach((e, i) => { e.el.tabIndex = i === this.current ? 0 : -1; });
    this.entries[this.current].el.focus();
  }

  // F10 and Alt select the first entry, as on the classic platform.
  activate() {
    if (this.entries.length) this.select(0);
  }

  leave() {
    this.dropped = false;
    this.closePopup();
    if (!this.element.contains(document.activeElement)) return;
    const back = this.returnTo?.isConnected ? this.returnTo : this.fallback;
    this.returnTo = null;
    back.focus();
  }

  // Opens an entry's pop-up with the focus on its first (or last) item, or
  // chooses an entry that is a command.
  enter(made, last = false) {
    if (!made.popup) {
      this.choose(made.entry);
      return;
    }
    this.openPopup(made);
    this.dropped = true;
    const items = made.items;
    if (items.length) items[last ? items.length - 1 : 0].el.focus();
  }

  moveInPopup(step) {
    const items = this.open.items;
    const at = items.findIndex((i) => i.el === document.activeElement);
    const next = at < 0 ? (step > 0 ? 0 : items.length - 1) : (at + step + items.length) % items.length;
    items[next].el.focus();
  }

  // Keys for the bar, from anywhere in the page; true when the key was the bar's.
  keyDown(e) {
    if (!this.enabled || this.entries.length === 0) return false;
    const inBar = this.element.contains(document.activeElement);
    if (e.key === 'Alt') {
      this.altAlone = !e.repeat;
      return false;
    }
    this.altAlone = false;
    if (e.key === 'F10' && !e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey) {
      if (inBar) this.leave();
      else this.activate();
      return true;
    }
    if (e.ctrlKey || e.metaKey) return false;
    if (e.altKey || (inBar && e.key.length === 1 && e.key !== ' ')) {
      // The key's letter whatever Alt makes of it on this keyboard layout.
      const letter = e.altKey && /^Key[A-Z]$/.test(e.code) ? e.code.slice(3).toLowerCase() : e.key.toLowerCase();
      const inPopup = this.open && !e.altKey ? this.open.items.find((i) => i.mnemonic === letter) : null;
      if (inPopup) {
        this.choose(inPopup.entry);
        return true;
      }
      const i = this.entries.findIndex((m) => m.mnemonic === letter);
      if (i < 0) return inBar;
      this.select(i);
      this.enter(this.entries[i]);
      return true;
    }
    if (!inBar) return false;
    const entry = this.entries[this.current];
    const inPopup = this.open !== null && this.open.popup.contains(document.activeElement);
    switch (e.key) {
      case 'ArrowLeft':
      case 'ArrowRight': {
        const dropped = this.dropped;
        this.closePopup();
        this.select(this.current + (e.key === 'ArrowLeft' ? -1 : 1));
        const next = this.entries[this.current];
        if (dropped && next.popup) this.enter(next);
        break;
      }
      case 'ArrowDown':
      case 'ArrowUp':
        if (inPopup) this.moveInPopup(e.key === 'ArrowDown' ? 1 : -1);
        else if (entry.popup) this.enter(entry, e.key === 'ArrowUp');
        break;
      case 'Enter':
      case ' ':
        if (inPopup) this.choose(this.open.items.find((i) => i.el === document.activeElement).entry);
        else this.enter(entry);
        break;
      case 'Escape':
        this.dropped = false;
        if (this.open) this.closePopup();
        else this.leave();
        break;
      case 'Home':
      case 'End':
        if (inPopup) this.open.items[e.key === 'Home' ? 0 : this.open.items.length - 1].el.focus();
        else this.select(e.key === 'Home' ? 0 : this.entries.length - 1);
        break;
      case 'Tab':
        this.closePopup();
        return false;  // the browser moves the focus on
      default:
        return false;
    }
    return true;
  }

  keyUp(e) {
    if (e.key !== 'Alt' || !this.altAlone) return false;
    this.altAlone = false;
    if (!this.enabled || this.entries.length === 0) return false;
    if (this.element.contains(document.activeElement)) this.leave();
    else this.activate();
    return true;
  }
}
