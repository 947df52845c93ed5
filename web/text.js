// Texts of menus and controls: "&" marks the next letter as the mnemonic
// (shown underlined), "&&" is a plain "&".
export function setLabel(element, text) {
  element.replaceChildren();
  let plain = '';
  for (let i = 0; i < text.length; ++i) {
    if (text[i] === '&' && i + 1 < text.length) {
      ++i;
      if (text[i] !== '&') {
        if (plain) element.append(plain);
        plain = '';
        const u = document.createElement('span');
        u.className = 'mnemonic';
        u.textContent = text[i];
        element.append(u);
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
