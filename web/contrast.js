// A chart's lines must stand out from its background by at least 3:1
// (WCAG's contrast ratio for graphics); a state colour that does not is
// drawn mixed towards white (on a dark chart) until it does.
const minimum = 3;

const channels = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16) / 255);
const linear = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
const luminance = (rgb) => rgb.map(linear).reduce((s, c, i) => s + c * [0.2126, 0.7152, 0.0722][i], 0);
const hex = (rgb) => `#${rgb.map((c) => Math.round(c * 255).toString(16).padStart(2, '0')).join('')}`;

export function contrastRatio(a, b) {
  const [hi, lo] = [luminance(channels(a)), luminance(channels(b))].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// `colour` (#rrggbb), or the nearest mix of it that has the contrast on `background`.
export function strokeOn(colour, background) {
  const towards = luminance(channels(background)) < 0.18 ? 1 : 0;
  const rgb = channels(colour);
  for (let f = 0; f <= 1.0001; f += 0.05) {
    const mixed = hex(rgb.map((c) => c + (towards - c) * f));
    if (contrastRatio(mixed, background) >= minimum) return mixed;
  }
  return towards ? '#ffffff' : '#000000';
}
