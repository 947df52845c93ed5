// The server admits only its own page: the token, the Host header, the
// WebSocket's Origin; and it answers with headers that keep the page to
// itself. Refusals are logged on standard error.
import assert from 'node:assert/strict';
import http from 'node:http';
import net from 'node:net';
import { after, before, test } from 'node:test';
import { startTunwel } from './harness.mjs';

let tunwel;
before(async () => { tunwel = await startTunwel(); });
after(() => tunwel.stop());

// The token with its last digit changed, whatever that digit is.
function wrongToken(t) {
  return t.slice(0, -1) + (t.endsWith('0') ? '1' : '0');
}

// One raw HTTP request to the server, with headers of our choosing.
function request(target, headers = {}, method = 'GET') {
  const { hostname, port } = new URL(tunwel.origin);
  return new Promise((resolve, reject) => {
    const req = http.request({ hostname, port, path: target, method, headers, agent: false });
    req.on('response', (res) => {
      let body = '';
      res.on('data', (d) => { body += d; });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body }));
    });
    req.on('upgrade', (res, socket) => { socket.destroy(); resolve({ status: res.statusCode, headers: res.headers }); });
    req.on('error', reject);
    req.end();
  });
}

// The status line of the answer to raw request bytes, once the server has
// closed the connection.
function rawStatus(bytes) {
  const { hostname, port } = new URL(tunwel.origin);
  return new Promise((resolve) => {
    const s = net.connect(Number(port), hostname, () => s.write(bytes));
    let got = '';
    s.on('data', (d) => { got += d; });
    s.on('error', () => {});
    s.on('close', () => resolve(got.split('\r\n')[0]));
    s.setTimeout(5000, () => s.destroy());
  });
}

// `origin`: an array sends one Origin header for each.
function upgrade(target, origin, host = tunwel.host) {
  return request(target, {
    Host: host,
    Origin: origin,
    Connection: 'Upgrade',
    Upgrade: 'websocket',
    'Sec-WebSocket-Version': '13',
    'Sec-WebSocket-Key': 'dGhlIHNhbXBsZSBub25jZQ==',
  });
}

test('the page needs the token; scripts and styles are public', { timeout: 20000 }, async () => {
  const t = tunwel.token;
  const wrong = wrongToken(t);
  const cases = [
    [`/?token=${t}`, 200],
    ['/', 403],
    ['/?token=', 403],
    [`/?token=${wrong}`, 403],
    [`/index.html?token=${t}`, 200],
    ['/index.html', 403],
    [`/picture.png?token=${t}`, 200],
    ['/picture.png', 403],
    ['/app.js', 200],
    ['/style.css', 200],
    ['/no-such-file', 403],
    [`/no-such-file?token=${t}`, 404],
    [`/../twl.run?token=${t}`, 404],
  ];
  for (const [target, status] of cases) {
    const res = await request(target, { Host: tunwel.host });
    assert.equal(res.status, status, target);
  }
  assert.match(tunwel.stderr(), /refused GET \/ from 127\.0\.0\.1:\d+: missing or wrong access token \(403\)/);
});

test('responses carry a strict policy and are not cached', { timeout: 20000 }, async () => {
  const page = await request(`/?token=${tunwel.token}`, { Host: tunwel.host });
  assert.equal(page.headers['content-type'], 'text/html; charset=utf-8');
  assert.match(page.body, /<title>vek-TESTS<\/title>/);
  const script = await request('/app.js', { Host: tunwel.host });
  assert.equal(script.headers['content-type'], 'text/javascript; charset=utf-8');
  const refused = await request('/', { Host: tunwel.host });
  for (const res of [page, script, refused]) {
    assert.equal(res.headers['cache-control'], 'no-store');
    assert.equal(res.headers['x-content-type-options'], 'nosniff');
    assert.match(res.headers['content-security-policy'], /^default-src 'none'; script-src 'self'; /);
    assert.doesNotMatch(res.headers['content-security-policy'], /unsafe|\*/);
  }
  const picture = await request(`/picture.png?token=${tunwel.token}`, { Host: tunwel.host });
  assert.equal(picture.headers['content-type'], 'image/png');
  assert.match(picture.headers['content-disposition'], /^attachment/);
});

test('a foreign Host is refused, whatever it asks for', { timeout: 20000 }, async () => {
  const port = new URL(tunwel.origin).port;
  for (const host of ['evil.example', `evil.example:${port}`, `127.0.0.1:${Number(port) + 1}`, '127.0.0.1']) {
    const res = await request(`/?token=${tunwel.token}`, { Host: host });
    assert.equal(res.status, 403, host);
  }
  assert.equal((await request(`/?token=${tunwel.token}`, { Host: `localhost:${port}` })).status, 200);
  assert.match(tunwel.stderr(), /Host header does not name this server \(403\)/);
});

test('only GET is served', { timeout: 20000 }, async () => {
  for (const method of ['POST', 'PUT', 'DELETE', 'HEAD']) {
    const res = await request(`/?token=${tunwel.token}`, { Host: tunwel.host }, method);
    assert.equal(res.status, 405, method);
  }
});

test('the WebSocket needs the token and the page\'s own Origin', { timeout: 20000 }, async () => {
  const t = tunwel.token;
  const wrong = wrongToken(t);
  const cases = [
    [`/ws?token=${t}`, tunwel.origin, 101],
    [`/ws?token=${t}`, 'http://evil.example', 403],
    [`/ws?token=${t}`, `https://${tunwel.host}`, 403],
    [`/ws?token=${t}`, 'null', 403],
    ['/ws', tunwel.origin, 403],
    [`/ws?token=${wrong}`, tunwel.origin, 403],
    [`/ws?token=${t}x`, tunwel.origin, 403],
    // Whichever of two Origin headers the server read, one may be a foreign page's.
    [`/ws?token=${t}`, [tunwel.origin, 'http://evil.example'], 403],
    [`/ws?token=${t}`, [tunwel.origin, tunwel.origin], 403],
  ];
  for (const [target, origin, status] of cases) {
    const res = await upgrade(target, origin);
    assert.equal(res.status, status, `${target} from ${origin}`);
  }
  assert.equal((await upgrade(`/ws?token=${t}`, 'http://evil.example', 'evil.example')).status, 403);
  assert.match(tunwel.stderr(), /refused GET \/ws from 127\.0\.0\.1:\d+: Origin is not this server's page \(403\)/);
  assert.match(tunwel.stderr(), /refused GET \/ws from 127\.0\.0\.1:\d+: more than one Origin header \(403\)/);
  // The program never noticed.
  assert.equal(tunwel.proc.exitCode, null);
});

test('a request with two Host headers is refused with 400', { timeout: 20000 }, async () => {
  const status = (headers) => rawStatus(`GET /?token=${tunwel.token} HTTP/1.1\r\n${headers}\r\n`);
  assert.equal(await status(`Host: ${tunwel.host}\r\nHost: ${tunwel.host}\r\n`), 'HTTP/1.1 400 Bad Request');
  assert.equal(await status(`Host: ${tunwel.host}\r\nHost: evil.example\r\n`), 'HTTP/1.1 400 Bad Request');
  assert.equal(await status(`Host: ${tunwel.host}\r\nConnection: close\r\n`), 'HTTP/1.1 200 OK');
  assert.match(tunwel.stderr(), /more than one Host header \(400\)/);
});

test('a request the server cannot parse is answered 400, not only closed', { timeout: 20000 }, async () => {
  const get = `GET /?token=${tunwel.token} HTTP/1.1\r\nHost: ${tunwel.host}\r\n`;
  const cases = [
    ['not a request line', 'GARBAGE\r\n\r\n'],
    ['an unknown version', `GET / HTTP/9.9\r\nHost: ${tunwel.host}\r\n\r\n`],
    ['a header line without a colon', `${get}no colon here\r\n\r\n`],
    ['a Content-Length that is no number', `${get}Content-Length: x\r\n\r\n`],
    ['a body, which no GET has', `${get}Content-Length: 5\r\n\r\nhello`],
    ['headers over 8 KiB', `${get}X-Long: ${'a'.repeat(9000)}\r\n\r\n`],
  ];
  for (const [what, bytes] of cases) assert.equal(await rawStatus(bytes), 'HTTP/1.1 400 Bad Request', what);
  assert.match(tunwel.stderr(), /bad request from 127\.0\.0\.1:\d+: /);
});
