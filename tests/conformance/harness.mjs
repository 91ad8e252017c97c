// Starts rapiko_account_server on a free loopback port with its own data folder, and helpers for the tests.
import { spawn } from 'node:child_process';
import { createHmac, randomBytes } from 'node:crypto';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { webcrypto } from 'node:crypto';

// Node 18 (Debian 12's) has no global WebCrypto; without it the client falls back to the "plain" PKCE method.
globalThis.crypto ??= webcrypto;

// The build's development key, which the server takes as its default.
export const KEY = process.env.RAPIKO_SUPABASE_KEY ?? 'sb_publishable_rapiko-local-development-key-00';
export const REDIRECT = 'vuvuzeziro://login-callback/';
export const SECRET = 'conformance-secret-0123456789-abcdefghijklmnop';

const running = new Set();
process.on('exit', () => {
  for (const child of running) child.kill('SIGKILL');
});
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.once(signal, () => process.exit(1));
}

export function serverBinary() {
  const binary = process.env.RAPIKO_ACCOUNT_SERVER;
  if (!binary) throw new Error('RAPIKO_ACCOUNT_SERVER must name the rapiko_account_server binary');
  return binary;
}

// Resolves once the server prints its address; every process is stopped by stop() or at exit. A given data
// folder is reused and kept; otherwise a fresh one is made and removed by stop().
export async function startServer(flags = [], { dataDir: givenDataDir } = {}) {
  const dataDir = givenDataDir ?? mkdtempSync(join(tmpdir(), 'rapiko-account-'));
  const child = spawn(serverBinary(), ['--port', '0', '--data-dir', dataDir, ...flags], {
    stdio: ['ignore', 'pipe', 'pipe'],
    env: { ...process.env },
  });
  running.add(child);
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const lines = createInterface({ input: child.stdout });

  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no address within 10 s: ${stderr}`)), 10000);
    child.once('exit', (code) => { clearTimeout(timer); reject(new Error(`server exited with ${code}: ${stderr}`)); });
    lines.on('line', (line) => {
      const match = /listening on (http:\/\/\S+)/.exec(line);
      if (match) { clearTimeout(timer); resolve(match[1]); }
    });
  });

  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) {
      const exited = new Promise((resolve) => child.once('exit', resolve));
      child.kill('SIGTERM');
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    }
    running.delete(child);
    if (!givenDataDir) rmSync(dataDir, { recursive: true, force: true });
  };
  const kill = async () => {
    const exited = new Promise((resolve) => child.once('exit', resolve));
    child.kill('SIGKILL');
    await exited;
    running.delete(child);
  };
  return { url, dataDir, child, stop, kill };
}

export function memoryStorage() {
  const items = new Map();
  return {
    items,
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem: (key, value) => { items.set(key, value); },
    removeItem: (key) => { items.delete(key); },
  };
}

let counter = 0;
export function uniqueEmail(tag = 'user') {
  counter += 1;
  return `${tag}-${counter}-${randomBytes(4).toString('hex')}@example.com`;
}

export async function outbox(server) {
  const response = await fetch(`${server.url}/outbox.json`);
  if (!response.ok) throw new Error(`outbox answered ${response.status}`);
  return response.json();
}

export async function latestMail(server, to, type) {
  const mails = await outbox(server);
  const mail = mails.find((m) => m.to === to && (!type || m.type === type));
  if (!mail) throw new Error(`no ${type ?? ''} mail to ${to}`);
  return mail;
}

// Follows an e-mail link as a browser would, without leaving for the app's scheme.
export async function followLink(link) {
  const response = await fetch(link, { redirect: 'manual' });
  const location = response.headers.get('location');
  if (response.status !== 303 || !location) throw new Error(`link answered ${response.status}`);
  const hash = location.indexOf('#');
  const beforeHash = hash < 0 ? location : location.slice(0, hash);
  const question = beforeHash.indexOf('?');
  return {
    location,
    query: new URLSearchParams(question < 0 ? '' : beforeHash.slice(question + 1)),
    fragment: new URLSearchParams(hash < 0 ? '' : location.slice(hash + 1)),
  };
}

export function decodeJwtPart(token, index) {
  return JSON.parse(Buffer.from(token.split('.')[index], 'base64url').toString());
}

export function signJwt(claims, secret = SECRET, header = { alg: 'HS256', typ: 'JWT' }) {
  const input = `${Buffer.from(JSON.stringify(header)).toString('base64url')}.${Buffer.from(JSON.stringify(claims)).toString('base64url')}`;
  return `${input}.${createHmac('sha256', secret).update(input).digest('base64url')}`;
}

export async function rawAuth(server, path, { method = 'POST', body, headers = {} } = {}) {
  const response = await fetch(`${server.url}/auth/v1${path}`, {
    method,
    headers: { apikey: KEY, 'Content-Type': 'application/json', ...headers },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const text = await response.text();
  return { status: response.status, headers: response.headers, text, json: text ? JSON.parse(text) : null };
}
