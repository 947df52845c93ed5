// The toolbar's tools beyond Fit to window, by what the transport offers:
// "Save picture" downloads the program's picture as PNG (the served page
// asks the program for it; in the static site the canvas, which holds the
// same pixels, is encoded by the browser). With the program in the page
// there are also "Open run file…" (the program runs anew on a run file the
// user picks), "Download log" (its trace log vek.out) and, once it has
// ended, "Start again".
import { download } from './download.js';

const openRunFile = document.getElementById('open-run-file');
const runFileInput = document.getElementById('run-file');
const downloadLog = document.getElementById('download-log');
const startAgain = document.getElementById('start-again');
const savePicture = document.getElementById('save-picture');

export function setUpToolbar(transport, canvas) {
  if (transport.pictureUrl) {
    savePicture.href = transport.pictureUrl;
  } else {
    savePicture.href = '#';
    savePicture.addEventListener('click', (e) => {
      e.preventDefault();
      canvas.toBlob((blob) => download(blob, 'tunwel.png'), 'image/png');
    });
  }
  if (!transport.start) return { running() {}, ended() {} };

  openRunFile.hidden = false;
  downloadLog.hidden = false;
  openRunFile.addEventListener('click', () => runFileInput.click());
  runFileInput.addEventListener('change', async () => {
    const file = runFileInput.files[0];
    runFileInput.value = '';
    if (file) await transport.start(new Uint8Array(await file.arrayBuffer()));
  });
  downloadLog.addEventListener('click', () => {
    download(new Blob([transport.log()], { type: 'text/plain' }), 'vek.out');
  });
  startAgain.addEventListener('click', () => transport.start());
  return {
    running() { startAgain.hidden = true; },
    ended() { startAgain.hidden = false; },
  };
}
