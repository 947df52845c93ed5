// The page: the program's window, its menu and dialogs, drawn from what
// the program sends over one of two transports with the same messages: the
// WebSocket to the tunwel process that served the page (socket_transport.js,
// when the address carries the access token), or the program itself compiled
// to WebAssembly and running in this page (program_transport.js, the static
// site). Binary messages are tiles of the main window's client area
// (tiles.js); text messages are the window state, whole or as a patch of the
// last one, the parts of the readings that changed, and the answers to our
// actions, each taken once the pictures before it are painted. Every user
// action is sent as it happens, in order.
import { alertBox } from './alert_box.js';
import { DialogView } from './dialog.js';
import { EndQuestion } from './end_question.js';
import { fitToWindow } from './fit.js';
import { FramePainter } from './frame_painter.js';
import { routeKeys } from './keys.js';
import { paneOf, setUpLayout } from './layout_mode.js';
import { setUpMagnifier } from './magnifier.js';
import { MenuBar } from './menubar.js';
import { Panes } from './panes.js';
import { captionLines } from './picture_caption.js';
import { ReadingsPanel } from './readings_panel.js';
import { socketTransport } from './socket_transport.js';
import { setUpRecording } from './recording.js';
import { readState } from './state.js';
import { applyPatch } from './state_patch.js';
import { setUpStartLink } from './start_link_page.js';
import { installTestProbe, pageStats } from './test_probe.js';
import { tell } from './page_events.js';
import { setUpResearchEvents } from './research_events.js';
import { setUpEmbedding } from './embed_api.js';
import { setUpToolbar } from './toolbar.js';
import { collapseToolbar } from './toolbar_menu.js';
import { TouchSheet } from './touch_sheet.js';
import { setUpTouchTabs } from './touch_tabs.js';
import { setProperty } from './view_tree.js';

const token = new URLSearchParams(location.search).get('token');
collapseToolbar(document.getElementById('toolbar'), document.getElementById('toolbar-menu'), document.getElementById('tools'));
const canvas = document.getElementById('surface');
// A canvas WebKit keeps in memory: its accelerated canvas crashed the page
// process during drags. The pixels are the same in every engine.
const context = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
context.imageSmoothingEnabled = false;
const dialogLayer = document.getElementById('dialogs');
const boxLayer = document.getElementById('message-box-layer');
const notice = document.getElementById('notice');
const connectionText = document.getElementById('connection');
const mainClose = document.getElementById('main-close');

const stats = pageStats();
let pictureSinceAnswer = 0;
installTestProbe(stats, {
  state: () => model,
  pages: () => question.pages,
  idle: () => transport?.ready() && sentAt.size === 0 && painter.pending === 0 && !readings.pending,
  endedStatus: () => endedStatus,
  send: (action) => send(action),
  log: () => transport?.log?.() ?? null,
});

let transport = null;
let toolbar = null;
let recording = null;
let ended = false;
let endedStatus = null;
let lastState = null;
let model = null;
let sentCount = 0;
const sentAt = new Map();
const dialogs = new Map();

// The page's own input: held while a recording is replayed.
function send(action) {
  if (!recording?.replaying) deliver(action);
}

// Noted before it is sent: the program in the page may answer at once.
function deliver(action) {
  if (ended || !transport?.ready()) return;
  sentAt.set(++sentCount, performance.now());
  recording?.note(action);
  tell('action', { n: sentCount, action });
  transport.send(JSON.stringify(action));
}

// Quit and the close box ask first while other pages are connected.
const question = new EndQuestion(document.getElementById('question-layer'), send, () => model);
const menu = new MenuBar(document.getElementById('menubar'), (action) => question.take(action), canvas);
const readings = new ReadingsPanel(document.getElementById('readings'), send,
  { toggle: document.getElementById('readings-toggle'), canvas, inFrame: () => painter.inFrame });
const startLink = setUpStartLink({
  send, readingsToggle: document.getElementById('readings-toggle'), readings: () => readings.readings,
});
mainClose.addEventListener('click', () => {
  if (model?.main) question.take({ do: 'close', window: model.main.handle });
});

function setConnection(state, text) {
  document.body.dataset.connection = state;
  connectionText.textContent = text;
}

// A fresh connection or a fresh run: the program numbers our actions anew
// and sends its whole state and picture.
function opened() {
  stats.opened++;
  model = null;
  lastState = null;
  sentCount = 0;
  sentAt.clear();
  ended = false;
  endedStatus = null;
  notice.hidden = true;
  question.dismiss();
  readings.clear();
  painter.forget();
  toolbar?.running();
  recording?.started();
  tell('opened');
}

function onMessage(data) {
  if (typeof data === 'string') {
    stats.bytes.text += data.length;
    onText(JSON.parse(data));
  } else {
    stats.bytes.picture += data.byteLength;
    pictureSinceAnswer += data.byteLength;
    painter.take(data);
  }
}

// What a text message says is kept at once (the state's patches follow each
// other, the end stops reconnecting), and shown once the pictures that came
// before it are painted.
function onText(message) {
  const shown = (show) => painter.afterPainted(show);
  if (message.t === 'state' || message.t === 'patch') {
    stats.states++;
    const state = message.t === 'state' ? message : applyPatch(lastState, message.ops);
    lastState = state;
    if (state.ended !== null && state.ended !== undefined) ended = true;
    shown(() => showState(state));
  } else if (message.t === 'readings') {
    shown(() => {
      readings.take(message.part, message.value);
      tell('readings', { part: message.part, readings: readings.readings });
    });
  } else if (message.t === 'recording') {
    shown(() => tell('recording', message));
  } else if (message.t === 'pages') {
    shown(() => { question.pages = message.n; });
  } else if (message.t === 'ack') {
    const t0 = sentAt.get(message.n);
    const arrival = performance.now() - t0;
    sentAt.delete(message.n);
    const picture = pictureSinceAnswer;
    if (message.refused === undefined) pictureSinceAnswer = 0;
    shown(() => {
      tell('answer', { n: message.n, refused: message.refused });
      stats.acks++;
      if (message.refused !== undefined) {
        stats.refused.push(message.refused);
        return;
      }
      if (t0 !== undefined) {
        stats.latencies.push(performance.now() - t0);
        stats.arrivals.push(arrival);
      }
      stats.pictureBytes.push(picture);
      stats.work.push(message.work_ms);
      stats.publish.push(message.publish_ms);
      stats.send.push(message.send_ms);
    });
  }
}

// The views as the page's own texts name them (sentence case), for the
// page's title: the open view (or the window) and the program.
const viewTitles = { 'Try Energy': 'Try energy' };
const pageTitle = (shown) => `${viewTitles[shown] ?? shown} — Tunwel`;

function showState(message) {
  model = readState(message.windows);
  const main = model.main;
  const title = pageTitle(model.dialogs.at(-1)?.caption ?? main?.title ?? 'vek-TESTS');
  if (document.title !== title) document.title = title;
  setProperty(document.getElementById('main-title'), 'textContent', main?.title ?? 'vek-TESTS');
  document.getElementById('main-window').classList.toggle('inactive', !main?.enabled);
  setProperty(mainClose, 'disabled', !main?.enabled || !main?.hasCloseBox);
  menu.update(model.menu, Boolean(main?.enabled) && !message.msgbox);
  startLink.shown(model, Boolean(main?.enabled) && !message.msgbox);
  tell('state');

  const seen = new Set();
  for (const d of model.dialogs) {
    seen.add(d.handle);
    let view = dialogs.get(d.handle);
    if (!view) {
      view = new DialogView(d.handle, send, canvas);
      dialogs.set(d.handle, view);
      dialogLayer.append(view.element);
    }
    view.update(d);
  }
  for (const [handle, view] of dialogs) {
    if (!seen.has(handle)) {
      view.remove();
      dialogs.delete(handle);
    }
  }
  showSheet();
  showMessageBox(message.msgbox);
  if (message.ended !== null && message.ended !== undefined) showEnd(message.ended, message.stopped);
}

// The touch layout's panel of the open view.
function showSheet() {
  const view = model?.dialogs.at(-1) ?? null;
  sheet.show(layout.touch() ? view : null);
  tabs.viewOpen(layout.touch() && view !== null);
}

function showMessageBox(box) {
  boxLayer.replaceChildren();
  if (!box) return;
  const { box: shown, buttons: [ok] } = alertBox({
    caption: box.caption, icon: '×', text: box.text,
    buttons: [{ label: 'OK', press: () => send({ do: 'ok' }), isDefault: true }],
  });
  boxLayer.append(shown);
  ok.focus();
}

function showEnd(status, signal) {
  ended = true;
  endedStatus = status;
  question.dismiss();
  setConnection('ended', 'Ended');
  notice.textContent = signal === undefined
    ? `The program has ended (exit status ${status}). You may close this page.`
    : `The program was stopped (signal ${signal}, exit status ${status}). You may close this page.`;
  notice.hidden = false;
  toolbar?.ended();
}

// The dialog that takes keys: the innermost, unless it is disabled (or
// shown as the touch panel, whose controls take their keys as the page's).
function activeDialog() {
  if (!model || model.dialogs.length === 0 || layout.touch()) return null;
  const top = model.dialogs[model.dialogs.length - 1];
  return top.enabled ? dialogs.get(top.handle) : null;
}

routeKeys({
  panes: new Panes({
    window: paneOf(['window-bar', 'stage', 'touch-tabs', 'touch-sheet'].map((id) => document.getElementById(id))),
    readings: document.getElementById('readings'),
    toolbar: document.getElementById('toolbar'),
    canvas,
    windowFocus: () => (layout.touch() ? sheet.firstControl() : activeDialog()?.focusedControl()?.element ?? null),
  }),
  modal: () => {
    if (boxLayer.firstChild) return { key: (key) => { if (key !== 'Tab') send({ do: 'ok' }); } };
    return question.shown ? question : null;
  },
  menu,
  activeDialog,
  send,
});

const magnifier = setUpMagnifier({
  client: document.getElementById('client'),
  surface: canvas,
  zoomIn: document.getElementById('zoom-in'),
  zoomOut: document.getElementById('zoom-out'),
  reset: document.getElementById('zoom-reset'),
  level: document.getElementById('zoom-level'),
});
const fitted = fitToWindow({
  stage: document.getElementById('stage'),
  scaler: document.getElementById('scaler'),
  fit: document.getElementById('fit'),
  surface: canvas,
  view: document.getElementById('surface-view'),
  magnifier,
  rescaled: () => { for (const view of dialogs.values()) view.place(); },  // drawn larger or smaller now
});
const redrawFitted = fitted.redraw;
const sheet = new TouchSheet(document.getElementById('touch-sheet'), send, canvas);
const tabs = setUpTouchTabs(document.getElementById('touch-tabs'));
const layout = setUpLayout({
  tool: document.getElementById('layout-tool'),
  windowBar: document.getElementById('window-bar'),
  mainWindow: document.getElementById('main-window'),
  stage: document.getElementById('stage'),
  scaler: document.getElementById('scaler'),
  changed: () => {
    fitted.rescale();
    showSheet();
  },
});

const painter = new FramePainter(context, (n) => {
  if (stats.frames === 0) stats.firstPictureAt = performance.now();
  stats.frames += n;
  redrawFitted();
});

const page = {
  connection: setConnection,
  opened,
  message: onMessage,
  // Whether to connect again: not once the program has ended.
  lost: () => !ended,
  // A line the program in the page wrote to its standard error (kept until
  // the toolbar is made: the first run starts before).
  said: (line) => (toolbar ? toolbar.said(line) : saidEarly.push(line)),
};
const saidEarly = [];
if (token !== null) {
  transport = socketTransport(token, page);
} else {
  const [{ programTransport }, { keepOffline }] = await Promise.all([
    import('./program_transport.js'), import('./offline.js')]);
  keepOffline();
  transport = await programTransport(page);
}
toolbar = setUpToolbar(transport, canvas,
  () => captionLines(readings.readings, model?.main?.title ?? 'vek-TESTS', new Date()));
for (const line of saidEarly) toolbar.said(line);
const recordingNote = document.getElementById('recording-note');
recording = setUpRecording({
  transport, deliver, pages: () => question.pages, say: (text) => { recordingNote.textContent = text; },
});
setUpEmbedding({
  send, state: () => model, readings: () => readings.readings, canvas, recording,
  research: setUpResearchEvents({ readings: () => readings.readings }),
});
