// Colours by the words a reader uses for them: the palette of the shipped
// run file (Okabe and Ito's colour-blind safe colours, a grey, the picture's
// light greys and white). A run file's other colours are named by their
// nearest word.
const named = [
  ['black', '#000000'], ['orange', '#e69f00'], ['sky blue', '#56b4e9'], ['bluish green', '#009e73'],
  ['yellow', '#f0e442'], ['blue', '#0072b2'], ['vermillion', '#d55e00'], ['reddish purple', '#cc79a7'],
  ['grey', '#bbbbbb'], ['dark grey', '#828282'], ['light grey', '#e6e6e6'], ['lavender', '#aaaaff'],
  ['white', '#ffffff'],
];

const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));

// The word for a colour given as "#rrggbb".
export function colourName(hex) {
  const c = rgb(hex.toLowerCase());
  let best = named[0];
  let bestDistance = Infinity;
  for (const entry of named) {
    const d = rgb(entry[1]).reduce((sum, v, i) => sum + (v - c[i]) ** 2, 0);
    if (d < bestDistance) [best, bestDistance] = [entry, d];
  }
  return best[0];
}
