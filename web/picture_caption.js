// The saved picture with a caption strip below it, drawn by the page: what
// the picture shows (the view, its wells and barrier width, from the
// readings), the window it comes from and when it was saved. The picture's
// own pixels stay as they are above the strip.
import { nm, wellsText } from './readings_text.js';

const views = { 'try-energy': 'Try energy', 'show-psi': 'Show psi and energy', 'show-bands': 'Show energy bands' };
const lineHeight = 18;
const margin = 8;

const wellsOf = (v) => {
  if (v.kind !== 'show-psi') return wellsText(v.wells);
  const counts = [...new Set(v.states.map((s) => s.wells))];
  return counts.length ? counts.map(wellsText).join(' and ') : 'no state drawn';
};

// The strip's lines for the readings (null: no view yet), the window's
// title and the time of saving.
export function captionLines(readings, windowTitle, date) {
  const v = readings?.view;
  const stamp = `${date.toISOString().slice(0, 16).replace('T', ' ')} UTC`;
  const shown = v && views[v.kind]
    ? `${views[v.kind]}${v.open ? '' : ' (finished)'}: ${wellsOf(v)}, barrier width ${nm(v.xwid)}`
    : 'No view opened yet';
  return [shown, `Tunwel, window "${windowTitle}", saved ${stamp}`];
}

// A PNG of the picture (an image or a canvas) with the lines below it.
export function captionedPng(picture, lines) {
  const canvas = document.createElement('canvas');
  canvas.width = picture.width;
  canvas.height = picture.height + 2 * margin + lines.length * lineHeight;
  const c = canvas.getContext('2d', { alpha: false });
  c.fillStyle = '#fff';
  c.fillRect(0, 0, canvas.width, canvas.height);
  c.drawImage(picture, 0, 0);
  c.fillStyle = '#000';
  c.font = '14px "Liberation Sans", Arial, sans-serif';
  c.textBaseline = 'top';
  lines.forEach((line, i) => c.fillText(line, margin, picture.height + margin + i * lineHeight + 2));
  return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
}
