// Why the program in the page did not run a run file, in the page's own
// words beside the program's box: the trouble line it wrote to its
// standard error ("tunwel: <path>: <trouble line>", as the terminal shows
// natively), and for a file that is no text at all (which the program
// refuses as any other) a sentence of its own. It offers another run file or
// the site's own, and goes with the next run.
import { el } from './view_tree.js';
const troublePrefix = /^tunwel: [^:]*twl\.run: /;

// A run file is plain text: no NUL byte, and UTF-8 (ASCII among it).
export function isText(bytes) {
  if (bytes.includes(0)) return false;
  try {
    new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    return true;
  } catch {
    return false;
  }
}

export class RunTrouble {
  constructor(element, { openAnother, startAgain }) {
    this.element = element;
    this.line = '';  // the trouble line of this run
    this.text = el('p');
    const button = (label, action) => {
      const b = el('button', { type: 'button' }, label);
      b.addEventListener('click', action);
      return b;
    };
    const buttons = el('div', { class: 'buttons' }, button('Open another run file…', openAnother), button('Start again', startAgain));
    element.append(this.text, buttons);
  }

  // A line of the program's standard error; true when it told the trouble.
  said(line) {
    if (!troublePrefix.test(line)) return false;
    this.line = line.replace(troublePrefix, '');
    this.show(`The program could not use this run file: ${this.line}`);
    return true;
  }

  notText(name) {
    this.show(`"${name}" is not a run file: it is not plain text${this.line ? ` (the program says: ${this.line})` : ''}.`);
  }

  show(sentence) {
    this.text.textContent = sentence;
    this.element.hidden = false;
  }

  hide() {
    this.line = '';
    this.element.hidden = true;
  }
}
