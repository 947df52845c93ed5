// A window of the page in the look of the classic message box: a caption, an
// icon, a text and a row of push buttons, named by its caption for assistive
// technology. The program's message box (app.js) and the page's own question
// before ending the program for everybody (end_question.js) are both one.
import { el } from './view_tree.js';

// `buttons`: [{ label, press, isDefault }]; `textId`, the text's id for a
// box that is described by it. Returns the box and its buttons, in order.
export function alertBox({ extraClass = '', caption, icon = null, text, textId = null, buttons }) {
  const made = buttons.map(({ label, press, isDefault }) => {
    const b = el('button', { class: isDefault ? 'control pushbutton default' : 'control pushbutton' }, label);
    b.addEventListener('click', press);
    return b;
  });
  const box = el('div', {
    class: `window frame message-box${extraClass ? ` ${extraClass}` : ''}`,
    role: 'alertdialog',
    'aria-label': caption,
    ...(textId ? { 'aria-describedby': textId } : {}),
  },
  el('div', { class: 'titlebar' }, caption),
  el('div', { class: 'body' },
    icon === null ? null : el('span', { class: 'icon' }, icon),
    el('span', textId ? { class: 'text', id: textId } : { class: 'text' }, text)),
  el('div', { class: 'buttons' }, ...made));
  return { box, buttons: made };
}
