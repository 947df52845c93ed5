// Ending the program for everybody. While more than one page is connected
// (the server says how many), Quit and the main window's close box first
// ask in this page whether to end the program on all of them; with one page
// they act at once. The question is the page's own: the program hears
// nothing of it, only of the action, once the user says yes.

import { alertBox } from './alert_box.js';
import { plainText } from './text.js';

// The menu's command that ends the program, by its text (Quit, Exit).
const endsProgram = (text) => /^(quit|exit)$/i.test(plainText(text));

function commandText(entries, id) {
  for (const e of entries) {
    if (e.kind === 'command' && e.id === id) return e.text;
    const inner = e.kind === 'popup' ? commandText(e.children, id) : null;
    if (inner !== null) return inner;
  }
  return null;
}

export class EndQuestion {
  // layer: where the question shows; model(): the window state as read.
  constructor(layer, send, model) {
    this.layer = layer;
    this.send = send;
    this.model = model;
    this.pages = 1;
    this.element = null;
  }

  get shown() { return this.element !== null; }

  ends(action) {
    const m = this.model();
    if (!m?.main) return false;
    if (action.do === 'close') return action.window === m.main.handle;
    return action.do === 'menu' && endsProgram(commandText(m.menu, action.id) ?? '');
  }

  // Sends the action, or asks first when it ends the program for others too.
  take(action) {
    if (this.pages > 1 && this.ends(action)) this.ask(action);
    else this.send(action);
  }

  ask(action) {
    this.dismiss();
    const { box, buttons } = alertBox({
      extraClass: 'question',
      caption: 'End the program for everybody?',
      text: `${this.pages} pages show this program. Ending it ends it on all of them.`,
      textId: 'end-question-text',
      buttons: [
        { label: 'End for everybody', press: () => { this.dismiss(); this.send(action); } },
        { label: 'Cancel', press: () => this.dismiss() },
      ],
    });
    // A focused button is the default one while it has the focus.
    for (const b of buttons) b.addEventListener('focus', () => buttons.forEach((x) => x.classList.toggle('default', x === b)));
    const [, no] = buttons;
    this.returnFocus = document.activeElement;
    this.element = box;
    this.buttons = buttons;
    this.layer.append(box);
    no.focus();
  }

  dismiss() {
    if (!this.element) return;
    const hadFocus = this.element.contains(document.activeElement);
    this.element.remove();
    this.element = null;
    this.buttons = null;
    if (hadFocus && this.returnFocus?.isConnected) this.returnFocus.focus();
  }

  // Enter presses the focused button, Escape cancels, Tab and Shift+Tab move
  // to the other one.
  key(key) {
    if (key === 'Escape') this.dismiss();
    else if (key === 'Enter') (this.buttons.includes(document.activeElement) ? document.activeElement : this.buttons[1]).click();
    else if (key === 'Tab') this.buttons[this.buttons.indexOf(document.activeElement) === 0 ? 1 : 0].focus();
  }
}
