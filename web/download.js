// Saves a blob under a file name through the browser's downloads, as a link
// the page clicks.
import { el } from './view_tree.js';

export function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const a = el('a', { href: url, download: name });
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}
