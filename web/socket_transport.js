// The served page's transport: one WebSocket to the tunwel process that
// served the page, opened with the page's access token and opened again a
// second after it is lost, unless the page says not to. Every message is
// handed on as it came (text as a string, binary as an ArrayBuffer), those
// of a bundle one after another (bundle.js). The
// static site's transport (program_transport.js) has the same shape.
import { eachMessage } from './bundle.js';

export function socketTransport(token, page) {
  let socket = null;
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
      if (ws === socket) eachMessage(e.data, page.message);
    });
    ws.addEventListener('close', () => {
      socket = null;
      if (!page.lost()) return;
      page.connection('disconnected', 'Connection lost; trying again…');
      setTimeout(connect, 1000);
    });
  }
  connect();
  return {
    ready: () => socket !== null && socket.readyState === WebSocket.OPEN,
    send(text) { if (this.ready()) socket.send(text); },
    pictureUrl: `/picture.png?token=${encodeURIComponent(token)}`,
  };
}
