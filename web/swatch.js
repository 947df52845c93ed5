// A colour of the picture as the Readings show it: its swatch, kept in
// forced colours, and its word, which names it also where the swatch is
// not seen.
import { colourName } from './colour_names.js';
import { h } from './view_tree.js';

export function swatch(colour) {
  return h('span', { class: 'colour' }, h('span', { class: 'swatch', 'aria-hidden': 'true', background: colour }),
    ` ${colourName(colour)}`);
}
