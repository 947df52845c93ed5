// The main window's menu bar, built from the menu in the window state. A
// command sends its id; a pop-up opens below its entry. The whole bar is
// disabled while the main window is (a dialog runs).
import { setLabel } from './text.js';

export class MenuBar {
  constructor(element, send) {
    this.element = element;
    this.send = send;
    this.signature = '';
    this.enabled = true;
    this.openEntry = null;
    document.addEventListener('pointerdown', (e) => {
      if (this.openEntry && !this.openEntry.contains(e.target)) this.closePopup();
    });
  }

  update(entries, enabled) {
    this.enabled = enabled;
    this.element.classList.toggle('disabled', !enabled);
    this.element.setAttribute('aria-disabled', String(!enabled));
    if (!enabled) this.closePopup();
    const signature = JSON.stringify(entries);
    if (signature === this.signature) return;
    this.signature = signature;
    this.element.replaceChildren(...entries.map((entry) => this.makeEntry(entry)));
  }

  makeEntry(entry) {
    const el = document.createElement('div');
    el.className = 'menu-entry';
    el.setAttribute('role', 'menuitem');
    const label = document.createElement('span');
    setLabel(label, entry.text);
    el.append(label);
    if (entry.kind === 'popup') {
      el.setAttribute('aria-haspopup', 'true');
      const popup = document.createElement('div');
      popup.className = 'popup';
      popup.setAttribute('role', 'menu');
      popup.hidden = true;
      for (const child of entry.children) popup.append(this.makeItem(child));
      el.append(popup);
      el.addEventListener('click', (e) => {
        if (!this.enabled || popup.contains(e.target)) return;
        if (this.openEntry === el) this.closePopup();
        else this.openPopup(el);
      });
    } else {
      el.addEventListener('click', () => {
        if (this.enabled) this.send({ do: 'menu', id: entry.id });
      });
    }
    return el;
  }

  makeItem(entry) {
    if (entry.kind === 'separator') {
      const sep = document.createElement('div');
      sep.className = 'menu-separator';
      sep.setAttribute('role', 'separator');
      return sep;
    }
    const item = document.createElement('div');
    item.className = 'menu-item';
    item.setAttribute('role', 'menuitem');
    setLabel(item, entry.text);
    item.addEventListener('click', () => {
      this.closePopup();
      if (!this.enabled) return;
      if (entry.kind === 'command') this.send({ do: 'menu', id: entry.id });
    });
    return item;
  }

  openPopup(el) {
    this.closePopup();
    this.openEntry = el;
    el.classList.add('open');
    el.querySelector('.popup').hidden = false;
  }

  closePopup() {
    if (!this.openEntry) return;
    this.openEntry.classList.remove('open');
    this.openEntry.querySelector('.popup').hidden = true;
    this.openEntry = null;
  }
}
