// The toolbar's tools beyond Fit to window, by what the transport offers:
// "Save plain picture" downloads the program's picture as PNG (the served
// page asks the program for it; in the static site the canvas, which holds
// the same pixels, is encoded by the browser), and "Save picture" the same
// pixels with a caption strip below them (picture_caption.js). With the
// program in the page there are also "Open run file…" (the program runs
// anew on a run file the user picks), "Download log" (its trace log
// vek.out) and, once it has ended, "Start again"; why a run file was not
// run shows beside the program's box (run_trouble.js).
import { download } from './download.js';
import { captionedPng } from './picture_caption.js';
import { RunTrouble, isText } from './run_trouble.js';

const openRunFile = document.getElementById('open-run-file');
const runFileInput = document.getElementById('run-file');
const downloadLog = document.getElementById('download-log');
const startAgain = document.getElementById('start-again');
const savePicture = document.getElementById('save-picture');
const savePlainPicture = document.getElementById('save-plain-picture');

// The program's picture: its own PNG from the served page's program, else
// the canvas.
async function picture(transport, canvas) {
  if (!transport.pictureUrl) return canvas;
  const blob = await (await fetch(transport.pictureUrl, { cache: 'no-store' })).blob();
  return createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
}

// caption(): the caption strip's lines for the picture as it is now.
export function setUpToolbar(transport, canvas, caption) {
  if (transport.pictureUrl) {
    savePlainPicture.href = transport.pictureUrl;
  } else {
    savePlainPicture.href = '#';
    savePlainPicture.addEventListener('click', (e) => {
      e.preventDefault();
      canvas.toBlob((blob) => download(blob, 'tunwel.png'), 'image/png');
    });
  }
  savePicture.addEventListener('click', async () => {
    const lines = caption();
    download(await captionedPng(await picture(transport, canvas), lines), 'tunwel-captioned.png');
  });
  if (!transport.start) return { running() {}, ended() {}, said() {} };

  openRunFile.hidden = false;
  downloadLog.hidden = false;
  const trouble = new RunTrouble(document.getElementById('run-trouble'),
    { openAnother: () => runFileInput.click(), startAgain: () => transport.start() });
  openRunFile.addEventListener('click', () => runFileInput.click());
  runFileInput.addEventListener('change', async () => {
    const file = runFileInput.files[0];
    runFileInput.value = '';
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    await transport.start(bytes);
    if (!isText(bytes)) trouble.notText(file.name);
  });
  downloadLog.addEventListener('click', () => {
    download(new Blob([transport.log()], { type: 'text/plain' }), 'vek.out');
  });
  startAgain.addEventListener('click', () => transport.start());
  return {
    running() {
      startAgain.hidden = true;
      trouble.hide();
    },
    ended() { startAgain.hidden = false; },
    said: (line) => trouble.said(line),
  };
}
