// The page's link to the program over a WebSocket: connects with the page's
// access token, hands on every message (text as a string, binary as an
// ArrayBuffer) and tries again a second after a lost connection, unless the
// page says not to. The in-page build of the program has a transport of its
// own with the same shape.
export function socketTransport(token, { connecting, opened, message, lost }) {
  let socket = null;
  function connect() {
    connecting();
    const ws = new WebSocket(`ws://${location.host}/ws?token=${encodeURIComponent(token)}`);
    ws.binaryType = 'arraybuffer';
    ws.addEventListener('open', () => {
      socket = ws;
      opened();
    });
    ws.addEventListener('message', (e) => {
      if (ws === socket) message(e.data);
    });
    ws.addEventListener('close', () => {
      socket = null;
      if (lost()) setTimeout(connect, 1000);
    });
  }
  connect();
  return {
    get open() { return socket !== null && socket.readyState === WebSocket.OPEN; },
    send(text) { if (this.open) socket.send(text); },
  };
}
