// The served page's transport: one WebSocket to the tunwel process that
// served the page, opened with the page's access token and opened again
// after a second when it is lost. Binary messages are changed rectangles of
// the main window's client area (x, y, w, h as little-endian 16-bit numbers,
// then PNG); text messages are the window state and the answers to actions.
export function openSocketTransport(page, token) {
  let socket = null;
  let ended = false;

  function connect() {
    page.connection('connecting', 'Connecting…');
    const ws = new WebSocket(`ws://${location.host}/ws?token=${encodeURIComponent(token)}`);
    ws.binaryType = 'arraybuffer';
    ws.addEventListener('open', () => {
      socket = ws;
      page.opened();
      page.connection('connected', 'Connected');
    });
    ws.addEventListener('message', (e) => {
      if (ws !== socket) return;
      if (typeof e.data === 'string') onText(JSON.parse(e.data));
      else onFrame(e.data);
    });
    ws.addEventListener('close', () => {
      socket = null;
      if (ended) return;
      page.connection('disconnected', 'Connection lost; trying again…');
      setTimeout(connect, 1000);
    });
  }

  function onText(message) {
    if (message.t === 'state' && message.ended !== null && message.ended !== undefined) ended = true;
    page.text(message);
  }

  function onFrame(buffer) {
    const header = new DataView(buffer, 0, 8);
    const png = new Blob([new Uint8Array(buffer, 8)], { type: 'image/png' });
    // Decoding may run ahead; the page draws in the order the frames came.
    page.picture(header.getUint16(0, true), header.getUint16(2, true),
      createImageBitmap(png, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' }));
  }

  connect();
  return {
    ready: () => socket !== null,
    send(action) {
      if (!socket || socket.readyState !== WebSocket.OPEN || ended) return false;
      socket.send(JSON.stringify(action));
      return true;
    },
    pictureUrl: `/picture.png?token=${encodeURIComponent(token)}`,
  };
}
