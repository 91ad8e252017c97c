// The local account service under hostile input, from a real server process on a free loopback port: each
// request gets the service's own refusal, and afterwards the service still answers and still holds every write
// it acknowledged before.
import assert from 'node:assert/strict';
import { connect } from 'node:net';
import { after, before, describe, test } from 'node:test';

import { KEY, REDIRECT, followLink, latestMail, rawAuth, startServer, uniqueEmail } from '../conformance/harness.mjs';

const PASSWORD = 'hostile-secret';
const DEEP = '['.repeat(100000) + ']'.repeat(100000);

// Sends one request as raw bytes (so Host, framing and bodies are exactly as written) and reads the answer
// until the server closes the connection. Our side stays open for writing, since the server answers no
// half-closed connection; a reset after the answer arrived counts as the end of it.
function rawRequest(server, { method = 'POST', path, headers = {}, body = '', host, chunks, unfinishedChunk, unframed }) {
  const { hostname, port } = new URL(server.url);
  const lines = [`${method} ${path} HTTP/1.1`, `Host: ${host ?? `${hostname}:${port}`}`, 'Connection: close'];
  for (const [name, value] of Object.entries(headers)) lines.push(`${name}: ${value}`);
  if (chunks || unfinishedChunk) lines.push('Transfer-Encoding: chunked');
  else if (!unframed) lines.push(`Content-Length: ${Buffer.byteLength(body)}`);
  let payload = body;
  if (chunks) payload = chunks.map((c) => `${Buffer.byteLength(c).toString(16)}\r\n${c}\r\n`).join('') + '0\r\n\r\n';
  // The start of a chunk far larger than the body limit, whose rest never comes.
  if (unfinishedChunk) payload = `${unfinishedChunk.toString(16)}\r\n${'x'.repeat(65536)}`;

  return new Promise((resolve, reject) => {
    const socket = connect({ host: hostname, port });
    const received = [];
    const finish = () => {
      const text = Buffer.concat(received).toString('latin1');
      const match = /^HTTP\/1\.1 (\d{3})/.exec(text);
      if (!match) { reject(new Error(`no answer to ${method} ${path}: ${JSON.stringify(text.slice(0, 200))}`)); return; }
      const split = text.indexOf('\r\n\r\n');
      resolve({ status: Number(match[1]), head: text.slice(0, split), body: text.slice(split + 4) });
    };
    socket.setTimeout(30000, () => { socket.destroy(); reject(new Error(`${method} ${path}: no answer in 30 s`)); });
    socket.on('data', (chunk) => received.push(chunk));
    socket.on('error', () => {}); // a reset while we still send; what arrived decides
    socket.on('close', finish);
    socket.write(`${lines.join('\r\n')}\r\n\r\n`);
    socket.write(payload);
  });
}

async function rest(server, path, { method = 'GET', body, token } = {}) {
  const response = await fetch(`${server.url}/rest/v1/user_preferences${path}`, {
    method,
    headers: {
      apikey: KEY, 'Content-Type': 'application/json', Prefer: 'resolution=merge-duplicates,return=representation',
      ...(token ? { Authorization: `Bearer ${token}` } : {}),
    },
    body: body === undefined ? undefined : typeof body === 'string' ? body : JSON.stringify(body),
  });
  const text = await response.text();
  return { status: response.status, text, json: text ? JSON.parse(text) : null };
}

async function confirmedUser(server, email = uniqueEmail('hostile')) {
  const signup = await rawAuth(server, '/signup', { body: { email, password: PASSWORD } });
  assert.equal(signup.status, 200, signup.text);
  const { fragment } = await followLink((await latestMail(server, email, 'signup')).link);
  assert.ok(fragment.get('access_token'));
  return { email, id: signup.json.id, accessToken: fragment.get('access_token'), refreshToken: fragment.get('refresh_token') };
}

async function assertStillServing(server, user, language) {
  const health = await rawAuth(server, '/health', { method: 'GET' });
  assert.equal(health.status, 200);
  const row = await rest(server, `?select=user_id,language&user_id=eq.${user.id}`, { token: user.accessToken });
  assert.equal(row.status, 200, row.text);
  assert.deepEqual(row.json, [{ user_id: user.id, language }]);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function timed(action) {
  const started = performance.now();
  await action();
  return performance.now() - started;
}

describe('hostile requests', { timeout: 300000 }, () => {
  let server;
  let user;
  before(async () => {
    server = await startServer(['--email-interval', '0']);
    user = await confirmedUser(server);
    // An acknowledged write that every case below must leave in place.
    const written = await rest(server, '', { method: 'POST', body: { user_id: user.id, language: 'id' }, token: user.accessToken });
    assert.equal(written.status, 201, written.text);
  });
  after(async () => { await server?.stop(); });

  test('timestamps out of the written range are refused, signed in or not', async () => {
    for (const value of ['0000-01-01T00:00:00+01:00', '9999-12-31T23:30:00-01:00', '9999-12-31T23:59:59.9999995Z',
      '0001-01-01T00:00:00+00:01', '0000-06-15']) {
      for (const token of [undefined, user.accessToken]) {
        const write = await rest(server, '', { method: 'POST', body: { user_id: user.id, updated_at: value }, token });
        assert.equal(write.status, 400, `${value}: ${write.text}`);
        assert.equal(write.json.code, '22007', value);
      }
      const filter = await rest(server, `?updated_at=eq.${encodeURIComponent(value)}`, { token: user.accessToken });
      assert.equal(filter.status, 400, `${value}: ${filter.text}`);
    }
    const edge = await rest(server, '', { method: 'POST', body: { user_id: user.id, updated_at: '9999-12-31T23:59:59.999999Z' }, token: user.accessToken });
    assert.equal(edge.status, 200, edge.text);
    assert.equal(edge.json[0].updated_at, '9999-12-31T23:59:59.999999+00:00');
    await assertStillServing(server, user, 'id');
  });

  test('deep nesting and numbers beyond range get each route\'s parse error', async () => {
    const routes = [
      ['/auth/v1/signup', 400, 'bad_json'], ['/auth/v1/token?grant_type=password', 400, 'bad_json'],
      ['/auth/v1/token?grant_type=refresh_token', 400, 'bad_json'], ['/auth/v1/token?grant_type=pkce', 400, 'bad_json'],
      ['/auth/v1/recover', 400, 'bad_json'], ['/auth/v1/resend', 400, 'bad_json'],
      ['/rest/v1/user_preferences', 400, 'PGRST102'],
    ];
    const bodies = {
      deep: DEEP,
      'deep in data': `{"email":"${uniqueEmail('deep')}","password":"${PASSWORD}","data":{"a":${DEEP}}}`,
      'number beyond range': '1e999999',
      'number beyond range in an object': '{"email":"a@example.com","password":1e999999}',
    };
    for (const [path, status, code] of routes) {
      for (const [name, body] of Object.entries(bodies)) {
        const answer = await rawRequest(server, { path, body, headers: { apikey: KEY, 'Content-Type': 'application/json' } });
        assert.equal(answer.status, status, `${name} to ${path}: ${answer.body.slice(0, 200)}`);
        const json = JSON.parse(answer.body);
        assert.equal(json.error_code ?? json.code, code, `${name} to ${path}`);
      }
    }
    const update = await rawRequest(server, {
      method: 'PUT', path: '/auth/v1/user', body: `{"data":${DEEP}}`,
      headers: { apikey: KEY, Authorization: `Bearer ${user.accessToken}`, 'Content-Type': 'application/json' },
    });
    assert.equal(update.status, 400);
    await assertStillServing(server, user, 'id');
  });

  test('chunked and compressed bodies are refused on every route before they are read', async () => {
    const routes = [
      ['POST', '/auth/v1/signup'], ['POST', '/auth/v1/token?grant_type=password'], ['POST', '/auth/v1/recover'],
      ['POST', '/auth/v1/resend'], ['POST', '/auth/v1/logout'], ['PUT', '/auth/v1/user'],
      ['POST', '/rest/v1/user_preferences'], ['PATCH', '/rest/v1/user_preferences'],
      ['DELETE', '/rest/v1/user_preferences'], ['POST', '/no/such/route'], ['POST', '/outbox'],
    ];
    const body = JSON.stringify({ email: uniqueEmail('chunked'), password: PASSWORD });
    for (const [method, path] of routes) {
      const headers = { apikey: KEY, 'Content-Type': 'application/json' };
      const chunked = await rawRequest(server, { method, path, headers, chunks: [body.slice(0, 10), body.slice(10)] });
      assert.equal(chunked.status, 411, `chunked ${method} ${path}`);
      const gzip = await rawRequest(server, { method, path, body, headers: { ...headers, 'Content-Encoding': 'gzip' } });
      assert.equal(gzip.status, 415, `gzip ${method} ${path}`);
      if (method !== 'DELETE') {
        // Neither length nor chunks: the body would last until the client closes.
        const unframed = await rawRequest(server, { method, path, body, headers, unframed: true });
        assert.equal(unframed.status, 411, `unframed ${method} ${path}`);
      }
    }
    // 200 MB announced in one chunk and never sent: the answer comes without waiting for the body.
    const huge = await rawRequest(server, { path: '/rest/v1/user_preferences', headers: { apikey: KEY }, unfinishedChunk: 200e6 });
    assert.equal(huge.status, 411);
    await assertStillServing(server, user, 'id');
  });

  test('control characters in a redirect fall back to the site address, on every link route', async () => {
    const bad = [`${REDIRECT}\r\nSet-Cookie: x=1`, `${REDIRECT}\n`, `${REDIRECT}\0#x`, `${REDIRECT}\tx`, `${REDIRECT}\x7f`];
    for (const redirect of bad) {
      const query = `?redirect_to=${encodeURIComponent(redirect)}`;
      const [signedUp, resent] = [uniqueEmail('redirect'), uniqueEmail('redirect')];
      assert.equal((await rawAuth(server, '/signup', { body: { email: resent, password: PASSWORD } })).status, 200);
      const sends = [
        ['/signup', { email: signedUp, password: PASSWORD }, signedUp, 'signup'],
        ['/resend', { type: 'signup', email: resent }, resent, 'signup'],
        ['/recover', { email: user.email }, user.email, 'recovery'],
      ];
      for (const [path, body, to, type] of sends) {
        const sent = await rawAuth(server, path + query, { body });
        assert.equal(sent.status, 200, `${path}: ${sent.text}`);
        const { link } = await latestMail(server, to, type);
        const { location } = await followLink(link);
        assert.ok(location.startsWith(`${REDIRECT}#`), `${path} with ${JSON.stringify(redirect)}: ${location}`);
      }
      // The link's own redirect parameter, changed after the mail was sent.
      await rawAuth(server, '/recover', { body: { email: user.email } });
      const link = new URL((await latestMail(server, user.email, 'recovery')).link);
      link.searchParams.set('redirect_to', redirect);
      const { location } = await followLink(link.href);
      assert.ok(location.startsWith(`${REDIRECT}#access_token=`), location);
    }
    await assertStillServing(server, user, 'id');
  });

  test('only loopback names reach the service when it listens on loopback', async () => {
    const { port } = new URL(server.url);
    const requests = [['GET', '/outbox'], ['GET', '/outbox.json'], ['GET', '/auth/v1/health'],
      ['GET', '/rest/v1/user_preferences'], ['POST', '/auth/v1/recover?apikey=' + KEY]];
    for (const [method, path] of requests) {
      const body = method === 'POST' ? JSON.stringify({ email: user.email }) : '';
      const headers = { apikey: KEY, 'Content-Type': 'text/plain' };
      for (const host of [`rebound.example:${port}`, 'rebound.example', `127.0.0.1.rebound.example:${port}`, '']) {
        const answer = await rawRequest(server, { method, path, host, body, headers });
        assert.equal(answer.status, 421, `${method} ${path} under "${host}"`);
      }
      for (const host of [`localhost:${port}`, `127.0.0.1:${port}`, `127.0.0.2:${port}`, `LOCALHOST:${port}`]) {
        const answer = await rawRequest(server, { method, path, host, body, headers });
        assert.notEqual(answer.status, 421, `${method} ${path} under "${host}"`);
      }
    }
    await assertStillServing(server, user, 'id');
  });
});

describe('beyond loopback', { timeout: 60000 }, () => {
  let server;
  before(async () => { server = await startServer(['--bind', '0.0.0.0']); });
  after(async () => { await server?.stop(); });

  test('the API answers any name, the outbox only loopback names, and a warning is printed', async () => {
    const health = await rawRequest(server, { method: 'GET', path: '/auth/v1/health', host: 'accounts.example', headers: { apikey: KEY } });
    assert.equal(health.status, 200);
    for (const path of ['/outbox', '/outbox.json']) {
      assert.equal((await rawRequest(server, { method: 'GET', path, host: 'accounts.example' })).status, 421);
      assert.equal((await rawRequest(server, { method: 'GET', path, host: 'localhost' })).status, 200);
    }
    assert.match(server.stderr(), /warning: listening on 0\.0\.0\.0/);
  });
});

describe('one instance per port', { timeout: 60000 }, () => {
  test('a second instance on a taken port stops with a clear message', async () => {
    const first = await startServer();
    try {
      const { port } = new URL(first.url);
      await assert.rejects(startServer(['--port', port]), /exited with 1: .*cannot listen on 127\.0\.0\.1:\d+ \(is another instance running\?\)/s);
      assert.equal((await rawAuth(first, '/health', { method: 'GET' })).status, 200);
    } finally {
      await first.stop();
    }
  });
});

describe('refresh tokens', { timeout: 60000 }, () => {
  let server;
  before(async () => { server = await startServer(['--email-interval', '0', '--refresh-reuse-interval', '1']); });
  after(async () => { await server?.stop(); });

  const refresh = (token) => rawAuth(server, '/token?grant_type=refresh_token', { body: { refresh_token: token } });
  const pause = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });

  test('reuse ends the session for good, also within the reuse interval of the tokens it revoked', async () => {
    const { refreshToken: first } = await confirmedUser(server);
    const second = (await refresh(first)).json.refresh_token;
    const third = (await refresh(second)).json.refresh_token;
    await pause(1500);
    assert.equal((await refresh(first)).json.error_code, 'refresh_token_already_used');
    for (const token of [third, second, first]) {
      const answer = await refresh(token);
      assert.equal(answer.status, 400, answer.text);
      assert.equal(answer.json.error_code, 'refresh_token_already_used');
    }
  });

  test('parallel refreshes of one token leave one live token', async () => {
    const { refreshToken } = await confirmedUser(server);
    const children = await Promise.all(Array.from({ length: 10 }, () => refresh(refreshToken)));
    for (const child of children) assert.equal(child.status, 200, child.text);
    // Each child, still within its interval, rotates once more; then only the last token issued is live.
    const grandchildren = [];
    for (const child of children) grandchildren.push((await refresh(child.json.refresh_token)).json.refresh_token);
    await pause(1500);
    const live = await refresh(grandchildren.at(-1));
    assert.equal(live.status, 200, live.text);
    let accepted = 0;
    for (const token of grandchildren.slice(0, -1)) accepted += (await refresh(token)).status === 200 ? 1 : 0;
    assert.equal(accepted, 0);
  });
});

describe('what an address reveals', { timeout: 120000 }, () => {
  let server;
  let known;
  before(async () => {
    server = await startServer(['--email-interval', '60']);
    known = await confirmedUser(server);
  });
  after(async () => { await server?.stop(); });

  // Medians of a few runs taken in turns, so changes in the machine's load hit both alike, and compared
  // loosely: before, one kind of address took two hundred times as long as the other.
  async function medianMs(first, second, runs = 7) {
    await first();
    await second();
    const times = [[], []];
    for (let i = 0; i < runs; i += 1) {
      times[0].push(await timed(first));
      times[1].push(await timed(second));
    }
    return times.map(median);
  }

  test('sign-in and sign-up take about as long for known and unknown addresses', async () => {
    const signIn = (email) => () => rawAuth(server, '/token?grant_type=password', { body: { email, password: 'wrong-secret' } });
    const [knownIn, unknownIn] = await medianMs(signIn(known.email), signIn(uniqueEmail('nobody')));
    const signUp = (email) => () => rawAuth(server, '/signup', { body: { email: email(), password: PASSWORD } });
    const [knownUp, unknownUp] = await medianMs(signUp(() => known.email), signUp(() => uniqueEmail('newcomer')));
    console.log(`sign-in known ${knownIn.toFixed(1)} ms, unknown ${unknownIn.toFixed(1)} ms; `
      + `sign-up known ${knownUp.toFixed(1)} ms, unknown ${unknownUp.toFixed(1)} ms`);
    for (const [a, b, what] of [[knownIn, unknownIn, 'sign-in'], [knownUp, unknownUp, 'sign-up']]) {
      assert.ok(a / b > 1 / 3 && a / b < 3, `${what}: ${a.toFixed(1)} ms against ${b.toFixed(1)} ms`);
    }
  });

  test('a repeated recovery request gets the same answer for known and unknown addresses', async () => {
    const nobody = uniqueEmail('nobody');
    for (const email of [known.email, nobody]) {
      for (let i = 0; i < 2; i += 1) {
        const answer = await rawAuth(server, '/recover', { body: { email } });
        assert.equal(answer.status, 200, `${email} #${i}: ${answer.text}`);
        assert.deepEqual(answer.json, {});
      }
    }
  });
});
