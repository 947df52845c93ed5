// Texts of menus and controls: "&" marks the next letter as the mnemonic
// (shown underlined), "&&" is a plain "&".
import { el } from './view_tree.js';

export function setLabel(element, text) {
  element.replaceChildren();
  let plain = '';
  for (let i = 0; i < text.length; ++i) {
    if (text[i] === '&' && i + 1 < text.length) {
      ++i;
      if (text[i] !== '&') {
        if (plain) element.append(plain);
        plain = '';
        element.append(el('span', { class: 'mnemonic' }, text[i]));
        continue;
      }
    }
    plain += text[i];
  }
  if (plain) element.append(plain);
}

// The text as shown, without the marks.
export function plainText(text) {
  return text.replace(/&(.)/g, '$1');
}

// The letter after a single "&", lower case ('' when none).
export function mnemonicOf(text) {
  const m = /&([^&])/.exec(text.replace(/&&/g, ''));
  return m ? m[1].toLowerCase() : '';
}
