// Load and crash test of the local account service, bounded in count and time:
//  1. parallel clients sign up, sign in and upsert their preferences; every answer must be a success and every
//     user must end with exactly one row holding their last write;
//  2. the same load again, with the server killed (SIGKILL) in the middle and restarted on the same data folder:
//     every acknowledged sign-up, session and write must still be there.
// Usage: RAPIKO_ACCOUNT_SERVER=<binary> node reliability.mjs [--users N] [--clients N] [--writes N] [--deadline S]
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { KEY, startServer } from '../conformance/harness.mjs';

const { values: options } = parseArgs({
  options: {
    users: { type: 'string', default: '100' },
    clients: { type: 'string', default: '16' },
    writes: { type: 'string', default: '4' },
    deadline: { type: 'string', default: '300' },
  },
});
const users = Math.min(Number(options.users), 2000);
const clients = Math.min(Number(options.clients), 64);
const writes = Math.min(Number(options.writes), 50);
const deadline = Date.now() + Number(options.deadline) * 1000;
const PASSWORD = 'reliability-pass';

function percentile(sorted, p) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] : 0;
}

class Stats {
  constructor() { this.kinds = new Map(); this.failures = []; }
  record(kind, ms) {
    if (!this.kinds.has(kind)) this.kinds.set(kind, []);
    this.kinds.get(kind).push(ms);
  }
  print(title, seconds) {
    const total = [...this.kinds.values()].reduce((n, list) => n + list.length, 0);
    console.log(`${title}: ${total} requests in ${seconds.toFixed(1)} s (${(total / seconds).toFixed(0)}/s), ${this.failures.length} failed`);
    for (const [kind, list] of this.kinds) {
      const sorted = [...list].sort((a, b) => a - b);
      console.log(`  ${kind.padEnd(8)} ${String(list.length).padStart(5)}  p50 ${percentile(sorted, 50).toFixed(0)} ms  p95 ${percentile(sorted, 95).toFixed(0)} ms  max ${sorted.at(-1).toFixed(0)} ms`);
    }
  }
}

async function call(server, stats, kind, method, path, { body, token, headers = {} } = {}) {
  if (Date.now() > deadline) throw new Error('deadline passed');
  const started = performance.now();
  const response = await fetch(`${server.url}${path}`, {
    method,
    headers: { apikey: KEY, 'Content-Type': 'application/json', ...(token ? { Authorization: `Bearer ${token}` } : {}), ...headers },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(30000),
  });
  const text = await response.text();
  stats.record(kind, performance.now() - started);
  if (!response.ok) throw new Error(`${kind} answered ${response.status}: ${text}`);
  return text ? JSON.parse(text) : null;
}

// One user's life: sign up (signed in at once), sign in again, then upserts with rising updated_at values.
async function userLife(server, stats, index, acknowledged) {
  const email = `load-${index}-${Date.now()}@example.com`;
  const signUp = await call(server, stats, 'signup', 'POST', '/auth/v1/signup', { body: { email, password: PASSWORD } });
  acknowledged.set(index, { email, id: signUp.user.id, token: null, updatedAt: null, language: null });
  const session = await call(server, stats, 'signin', 'POST', '/auth/v1/token?grant_type=password', { body: { email, password: PASSWORD } });
  acknowledged.get(index).token = session.access_token;
  const base = Date.UTC(2026, 0, 1) + index * 1000;
  for (let n = 0; n < writes; n += 1) {
    const row = { user_id: signUp.user.id, language: n % 2 ? 'en' : 'id', updated_at: new Date(base + n).toISOString() };
    await call(server, stats, 'upsert', 'POST', '/rest/v1/user_preferences?on_conflict=user_id', {
      body: row, token: session.access_token, headers: { Prefer: 'resolution=merge-duplicates' },
    });
    Object.assign(acknowledged.get(index), { updatedAt: row.updated_at, language: row.language });
  }
}

async function runClients(server, stats, acknowledged, { stopWhen } = {}) {
  let next = 0;
  const worker = async () => {
    while (next < users && !(stopWhen && stopWhen())) {
      const index = next++;
      try {
        await userLife(server, stats, index, acknowledged);
      } catch (error) {
        stats.failures.push(`user ${index}: ${error.message}`);
      }
    }
  };
  await Promise.all(Array.from({ length: clients }, worker));
}

// Every acknowledged user signs in, keeps a working access token, and has exactly one row with a write at
// least as new as the last acknowledged one.
async function verify(server, acknowledged) {
  const stats = new Stats();
  let rows = 0;
  for (const [index, user] of acknowledged) {
    const session = await call(server, stats, 'signin', 'POST', '/auth/v1/token?grant_type=password', { body: { email: user.email, password: PASSWORD } });
    assert.equal(session.user.id, user.id, `user ${index} changed`);
    if (user.token) await call(server, stats, 'user', 'GET', '/auth/v1/user', { token: user.token });
    const found = await call(server, stats, 'read', 'GET', `/rest/v1/user_preferences?select=language,updated_at&user_id=eq.${user.id}`, { token: session.access_token });
    if (user.updatedAt === null) {
      assert.ok(found.length <= 1, `user ${index} has ${found.length} rows`);
      continue;
    }
    assert.equal(found.length, 1, `user ${index} has ${found.length} rows`);
    const stored = Date.parse(found[0].updated_at);
    assert.ok(stored >= Date.parse(user.updatedAt), `user ${index} lost an acknowledged write: ${found[0].updated_at} < ${user.updatedAt}`);
    if (stored === Date.parse(user.updatedAt)) assert.equal(found[0].language, user.language);
    rows += 1;
  }
  return rows;
}

const dataDir = mkdtempSync(join(tmpdir(), 'rapiko-reliability-'));
const serverFlags = ['--confirm-email', 'off', '--email-interval', '0'];
try {
  console.log(`reliability: ${users} users, ${clients} parallel clients, ${writes} upserts each`);

  // 1. Load.
  let server = await startServer(serverFlags);
  let stats = new Stats();
  let acknowledged = new Map();
  let started = performance.now();
  await runClients(server, stats, acknowledged);
  stats.print('load', (performance.now() - started) / 1000);
  assert.deepEqual(stats.failures, [], 'requests failed under load');
  const rows = await verify(server, acknowledged);
  assert.equal(rows, users);
  console.log(`load: ${rows} users, each with exactly one row holding its last write`);
  await server.stop();

  // 2. Kill -9 in the middle of the same load, then restart on the same data folder.
  server = await startServer(serverFlags, { dataDir });
  stats = new Stats();
  acknowledged = new Map();
  const plannedWrites = users * writes;
  let killed = false;
  started = performance.now();
  const load = runClients(server, stats, acknowledged, { stopWhen: () => killed });
  while (!killed) {
    await new Promise((resolve) => setTimeout(resolve, 20));
    const done = stats.kinds.get('upsert')?.length ?? 0;
    if (done >= plannedWrites / 2 || Date.now() > deadline) {
      await server.kill();
      killed = true;
    }
  }
  await load;
  const ackedWrites = [...acknowledged.values()].filter((u) => u.updatedAt).length;
  console.log(`crash: SIGKILL after ${((performance.now() - started) / 1000).toFixed(1)} s with ${acknowledged.size} sign-ups and ${stats.kinds.get('upsert')?.length ?? 0} upserts acknowledged, ${stats.failures.length} requests cut off`);
  server = await startServer(serverFlags, { dataDir });
  const kept = await verify(server, acknowledged);
  console.log(`crash: after restart all ${acknowledged.size} acknowledged users sign in with their tokens, ${kept} of ${ackedWrites} users with acknowledged writes have them`);
  assert.equal(kept, ackedWrites);
  await server.stop();
  console.log('reliability: passed');
} finally {
  rmSync(dataDir, { recursive: true, force: true });
}
