// The worksheet of embed-example.html: Tunwel in an iframe, driven through
// its message API (embed_api.js). It opens Try energy with two wells, lists
// the student's trials as they are logged, and checks the answer against
// the lowest level in the readings. The site's address is the page's own
// folder, or ?site=ADDRESS; the iframe is told this page's origin.
const task = 'view=trye&wells=2&pos=500';
const tolerance = 0.01;  // eV
const frame = document.getElementById('tunwel');
const site = new URL(new URLSearchParams(location.search).get('site') ?? 'index.html', location.href);
site.searchParams.set('embed', location.origin);
const waiting = new Map();
let nextId = 1;

// One request of the API; resolves with its result, rejects with its error.
function call(type, fields = {}) {
  const id = nextId++;
  return new Promise((resolve, reject) => {
    waiting.set(id, { resolve, reject });
    frame.contentWindow.postMessage({ tunwel: 1, id, type, ...fields }, site.origin);
  });
}

const trials = document.getElementById('trials');
const verdict = document.getElementById('verdict');
window.addEventListener('message', (e) => {
  const m = e.data;
  if (e.origin !== site.origin || e.source !== frame.contentWindow || m?.tunwel !== 1) return;
  if (m.event === 'ready') start();
  else if (m.event === 'trial') {
    const item = document.createElement('li');
    item.textContent = `E = ${m.trial.energy} eV, yend = ${m.trial.yend.toPrecision(4)}${m.trial.sign_change ? ' (sign change)' : ''}`;
    trials.append(item);
  } else if (waiting.has(m.id)) {
    const { resolve, reject } = waiting.get(m.id);
    waiting.delete(m.id);
    if (m.ok) resolve(m.result);
    else reject(new Error(m.error));
  }
});

async function start() {
  try {
    await call('subscribe', { events: ['trial'] });
    await call('open', { link: task });
    document.getElementById('check').disabled = false;
  } catch (e) {
    verdict.textContent = `Tunwel could not open the task: ${e.message}`;
  }
}

// The lowest level at the view's width, from the readings' chart of levels.
function lowestLevel(readings) {
  const fan = readings?.fan;
  const i = fan?.pos.indexOf(readings.view?.pos);
  const e1 = fan?.states.find((s) => s.label === 'e1');
  return i >= 0 && e1 ? e1.energy[i] : null;
}

document.getElementById('check').addEventListener('click', async () => {
  const answer = Number(document.getElementById('answer').value.replace(',', '.'));
  const level = lowestLevel(await call('readings'));
  if (level === null) verdict.textContent = 'Open Try energy with two wells again: the readings have no level.';
  else if (!Number.isFinite(answer)) verdict.textContent = 'Type the energy as a number of eV.';
  else if (Math.abs(answer - level) <= tolerance) verdict.textContent = `Right: e1 = ${level.toFixed(4)} eV.`;
  else verdict.textContent = 'Not yet: that is more than 0.01 eV from e1. Try more energies.';
});

window.worksheet = { call };
frame.src = site.href;
