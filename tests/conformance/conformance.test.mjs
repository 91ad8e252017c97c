// The official Supabase client (PKCE, in-memory storage) against the local account service.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  KEY, REDIRECT, SECRET, decodeJwtPart, followLink, latestMail, memoryStorage, rawAuth, signJwt, startServer,
  uniqueEmail,
} from './harness.mjs';

let createClient;
try {
  ({ createClient } = await import('@supabase/supabase-js'));
} catch (error) {
  throw new Error(`@supabase/supabase-js is missing; run: npm ci --prefix tests/conformance (${error.message})`);
}

const PASSWORD = 'first-secret';

// Realtime is not used here, and Node 20 has no WebSocket of its own for it.
class NoWebSocket {
  constructor() { throw new Error('realtime is not used by these tests'); }
}

function client(server, flowType = 'pkce') {
  const storage = memoryStorage();
  // Every request body the client sends, as the server receives it.
  const sent = [];
  const recordingFetch = (input, init) => {
    if (typeof init?.body === 'string') sent.push({ url: String(input), body: init.body });
    return fetch(input, init);
  };
  const supabase = createClient(server.url, KEY, {
    auth: { flowType, storage, persistSession: true, autoRefreshToken: false, detectSessionInUrl: false },
    realtime: { transport: NoWebSocket },
    global: { fetch: recordingFetch },
  });
  const events = [];
  supabase.auth.onAuthStateChange((event) => { events.push(event); });
  return { supabase, storage, events, sent };
}

function storedVerifier(storage) {
  for (const [key, value] of storage.items) if (key.endsWith('-code-verifier')) return [key, value];
  return null;
}

async function signedUpAndConfirmed(server, email = uniqueEmail()) {
  const { supabase } = client(server);
  const { error } = await supabase.auth.signUp({ email, password: PASSWORD, options: { emailRedirectTo: REDIRECT } });
  assert.equal(error, null);
  const { query } = await followLink((await latestMail(server, email, 'signup')).link);
  assert.ok(query.get('code'));
  return email;
}

async function signedIn(server, email, password = PASSWORD) {
  const c = client(server);
  const { data, error } = await c.supabase.auth.signInWithPassword({ email, password });
  assert.equal(error, null);
  return { ...c, session: data.session, user: data.user };
}

function assertApiError(error, status, code) {
  assert.ok(error, `expected an error ${code}`);
  assert.equal(error.status, status, `status of ${code}: ${error.message}`);
  assert.equal(error.code, code);
}

describe('with e-mail confirmation', { timeout: 120000 }, () => {
  let server;
  before(async () => {
    server = await startServer(['--email-interval', '0', '--jwt-secret', SECRET, '--refresh-reuse-interval', '0']);
  });
  after(async () => { await server?.stop(); });

  test('sign-up sends a link whose code exchangeCodeForSession accepts, once', async () => {
    const email = uniqueEmail();
    const { supabase, storage, events, sent } = client(server);
    const signUp = await supabase.auth.signUp({ email, password: PASSWORD, options: { emailRedirectTo: REDIRECT } });
    assert.equal(signUp.error, null);
    // S256, whatever Node's version: the challenge is the verifier's hash, never the verifier itself.
    const signUpBody = JSON.parse(sent.find((request) => request.url.includes('/auth/v1/signup')).body);
    assert.equal(signUpBody.code_challenge_method, 's256');
    assert.match(signUpBody.code_challenge, /^[A-Za-z0-9_-]{43}$/);
    assert.equal(signUp.data.session, null);
    assert.equal(signUp.data.user.email, email);
    assert.equal(signUp.data.user.identities.length, 1);
    assert.equal(signUp.data.user.email_confirmed_at, undefined);

    const mail = await latestMail(server, email, 'signup');
    assert.ok(mail.link.startsWith(`${server.url}/auth/v1/verify?token=pkce_`), mail.link);
    assert.ok(mail.link.endsWith(`&type=signup&redirect_to=${REDIRECT}`), mail.link);

    const { location, query } = await followLink(mail.link);
    assert.match(location, /^vuvuzeziro:\/\/login-callback\/\?code=[0-9a-f-]{36}$/);
    const verifier = storedVerifier(storage);
    const exchange = await supabase.auth.exchangeCodeForSession(query.get('code'));
    assert.equal(exchange.error, null);
    assert.equal(exchange.data.session.user.email, email);
    assert.ok(exchange.data.session.user.email_confirmed_at);
    assert.deepEqual(decodeJwtPart(exchange.data.session.access_token, 1).amr.map((a) => a.method), ['email/signup']);
    assert.ok(events.includes('SIGNED_IN'));
    const { data: current } = await supabase.auth.getUser();
    assert.equal(current.user.email, email);

    // The code is single use, and so is the link.
    storage.setItem(...verifier);
    const again = await supabase.auth.exchangeCodeForSession(query.get('code'));
    assertApiError(again.error, 404, 'flow_state_not_found');
    const reused = await followLink(mail.link);
    assert.equal(reused.query.get('error_code'), 'otp_expired');
    assert.equal(reused.fragment.get('error'), 'access_denied');
    assert.equal(reused.fragment.get('error_description'), 'Email link is invalid or has expired');
  });

  test('a wrong verifier does not get the session', async () => {
    const email = uniqueEmail();
    const { supabase, storage } = client(server);
    await supabase.auth.signUp({ email, password: PASSWORD, options: { emailRedirectTo: REDIRECT } });
    const { query } = await followLink((await latestMail(server, email, 'signup')).link);
    const [key] = storedVerifier(storage);
    storage.setItem(key, JSON.stringify('f'.repeat(112)));
    const { error } = await supabase.auth.exchangeCodeForSession(query.get('code'));
    assertApiError(error, 400, 'bad_code_verifier');
  });

  test('signing up again with a confirmed address reveals nothing', async () => {
    const email = await signedUpAndConfirmed(server);
    const { supabase } = client(server);
    const { data, error } = await supabase.auth.signUp({ email, password: 'another-one' });
    assert.equal(error, null);
    assert.equal(data.session, null);
    assert.deepEqual(data.user.identities, []);
    const { user } = await signedIn(server, email);
    assert.notEqual(data.user.id, user.id);
  });

  test('sign-in and sign-up failures carry the service codes', async () => {
    const confirmed = await signedUpAndConfirmed(server);
    const { supabase } = client(server);
    let result = await supabase.auth.signInWithPassword({ email: confirmed, password: 'wrong-password' });
    assertApiError(result.error, 400, 'invalid_credentials');
    assert.equal(result.error.message, 'Invalid login credentials');

    const unconfirmed = uniqueEmail();
    await supabase.auth.signUp({ email: unconfirmed, password: PASSWORD });
    result = await supabase.auth.signInWithPassword({ email: unconfirmed, password: PASSWORD });
    assertApiError(result.error, 400, 'email_not_confirmed');
    result = await supabase.auth.signInWithPassword({ email: unconfirmed, password: 'wrong-password' });
    assertApiError(result.error, 400, 'invalid_credentials');

    result = await supabase.auth.signUp({ email: uniqueEmail(), password: '12345' });
    assertApiError(result.error, 422, 'weak_password');
    assert.equal(result.error.name, 'AuthWeakPasswordError');
    assert.deepEqual(result.error.reasons, ['length']);
  });

  test('resend replaces the confirmation link', async () => {
    const email = uniqueEmail();
    const { supabase } = client(server);
    await supabase.auth.signUp({ email, password: PASSWORD, options: { emailRedirectTo: REDIRECT } });
    const first = await latestMail(server, email, 'signup');
    const { error } = await supabase.auth.resend({ type: 'signup', email, options: { emailRedirectTo: REDIRECT } });
    assert.equal(error, null);
    const second = await latestMail(server, email, 'signup');
    assert.notEqual(second.link, first.link);
    assert.equal((await followLink(first.link)).query.get('error_code'), 'otp_expired');
    const { query } = await followLink(second.link);
    const exchange = await supabase.auth.exchangeCodeForSession(query.get('code'));
    assert.equal(exchange.error, null);
  });

  test('a reset link raises password recovery, and updateUser replaces the password', async () => {
    const email = await signedUpAndConfirmed(server);
    const elsewhere = await signedIn(server, email);

    const { supabase, events } = client(server);
    const reset = await supabase.auth.resetPasswordForEmail(email, { redirectTo: REDIRECT });
    assert.equal(reset.error, null);
    assert.deepEqual(reset.data, {});
    const mail = await latestMail(server, email, 'recovery');
    const { query } = await followLink(mail.link);
    const exchange = await supabase.auth.exchangeCodeForSession(query.get('code'));
    assert.equal(exchange.error, null);
    assert.ok(events.includes('PASSWORD_RECOVERY'), events.join());
    assert.equal(decodeJwtPart(exchange.data.session.access_token, 1).amr[0].method, 'recovery');

    const same = await supabase.auth.updateUser({ password: PASSWORD });
    assertApiError(same.error, 422, 'same_password');
    const weak = await supabase.auth.updateUser({ password: 'abc' });
    assertApiError(weak.error, 422, 'weak_password');
    const update = await supabase.auth.updateUser({ password: 'second-secret' });
    assert.equal(update.error, null);
    assert.ok(events.includes('USER_UPDATED'));

    const old = await client(server).supabase.auth.signInWithPassword({ email, password: PASSWORD });
    assertApiError(old.error, 400, 'invalid_credentials');
    await signedIn(server, email, 'second-secret');
    // The other device's session ended with the password change; this one goes on.
    const other = await elsewhere.supabase.auth.refreshSession();
    assertApiError(other.error, 400, 'refresh_token_not_found');
    assert.equal((await supabase.auth.getUser()).error, null);
  });

  test('unknown addresses get the same answer to a reset request', async () => {
    const { data, error } = await client(server).supabase.auth.resetPasswordForEmail(uniqueEmail('nobody'));
    assert.equal(error, null);
    assert.deepEqual(data, {});
  });

  test('forged, foreign and expired tokens are refused', async () => {
    const email = await signedUpAndConfirmed(server);
    const { supabase, session } = await signedIn(server, email);
    const claims = decodeJwtPart(session.access_token, 1);
    assert.equal(claims.aud, 'authenticated');
    assert.equal(claims.role, 'authenticated');
    assert.equal(claims.sub, session.user.id);
    assert.ok(claims.session_id);
    assert.equal(claims.exp - claims.iat, 3600);

    const [header, , signature] = session.access_token.split('.');
    const otherSub = { ...claims, sub: '00000000-0000-4000-8000-000000000000' };
    const tokens = {
      tampered: `${header}.${Buffer.from(JSON.stringify(otherSub)).toString('base64url')}.${signature}`,
      foreign: signJwt(claims, 'some-other-secret-0123456789-abcdefghijkl'),
      none: signJwt(claims, SECRET, { alg: 'none', typ: 'JWT' }).split('.').slice(0, 2).join('.') + '.',
    };
    for (const [name, token] of Object.entries(tokens)) {
      const { error } = await supabase.auth.getUser(token);
      assertApiError(error, 403, 'bad_jwt');
      const rest = await fetch(`${server.url}/rest/v1/user_preferences?select=language`, {
        headers: { apikey: KEY, Authorization: `Bearer ${token}` },
      });
      assert.equal(rest.status, 401, name);
      assert.equal((await rest.json()).code, 'PGRST301', name);
    }

    const expired = signJwt({ ...claims, iat: claims.iat - 7200, exp: claims.iat - 3600 });
    const { error } = await supabase.auth.getUser(expired);
    assertApiError(error, 403, 'bad_jwt');
    assert.match(error.message, /expired/);
    const rest = await fetch(`${server.url}/rest/v1/user_preferences?select=language`, {
      headers: { apikey: KEY, Authorization: `Bearer ${expired}` },
    });
    assert.equal(rest.status, 401);
    assert.deepEqual(await rest.json(), { code: 'PGRST303', details: null, hint: null, message: 'JWT expired' });
  });

  test('refresh tokens rotate, and reuse of an old one ends the session', async () => {
    const email = await signedUpAndConfirmed(server);
    const { supabase, session } = await signedIn(server, email);
    const first = session.refresh_token;
    const second = (await supabase.auth.refreshSession()).data.session.refresh_token;
    const third = (await supabase.auth.refreshSession()).data.session.refresh_token;
    assert.equal(new Set([first, second, third]).size, 3);

    let reuse = await rawAuth(server, '/token?grant_type=refresh_token', { body: { refresh_token: first } });
    assert.equal(reuse.status, 400);
    assert.equal(reuse.json.error_code, 'refresh_token_already_used');
    reuse = await rawAuth(server, '/token?grant_type=refresh_token', { body: { refresh_token: third } });
    assert.equal(reuse.json.error_code, 'refresh_token_already_used');
  });

  test('sign-out ends the session; scopes choose which', async () => {
    const email = await signedUpAndConfirmed(server);
    const phone = await signedIn(server, email);
    const laptop = await signedIn(server, email);
    const tablet = await signedIn(server, email);

    assert.equal((await laptop.supabase.auth.signOut({ scope: 'others' })).error, null);
    assertApiError((await phone.supabase.auth.refreshSession()).error, 400, 'refresh_token_not_found');
    assert.equal((await laptop.supabase.auth.getUser()).error, null);

    const { error } = await laptop.supabase.auth.signOut();
    assert.equal(error, null);
    assert.ok(laptop.events.includes('SIGNED_OUT'));
    assert.equal((await laptop.supabase.auth.getSession()).data.session, null);
    const stale = await rawAuth(server, '/token?grant_type=refresh_token', { body: { refresh_token: laptop.session.refresh_token } });
    assert.equal(stale.json.error_code, 'refresh_token_not_found');
    const gone = await tablet.supabase.auth.getUser(laptop.session.access_token);
    assert.equal(gone.error.name, 'AuthSessionMissingError');
    const bad = await rawAuth(server, '/logout?scope=everything', {
      headers: { Authorization: `Bearer ${(await signedIn(server, email)).session.access_token}` },
    });
    assert.equal(bad.status, 400);
    assert.equal(bad.json.msg, 'Unsupported logout scope "everything"');
  });

  test('upsert twice keeps one row; other users see none of it', async () => {
    const owner = await signedIn(server, await signedUpAndConfirmed(server));
    const other = await signedIn(server, await signedUpAndConfirmed(server));
    const id = owner.user.id;
    const prefs = () => owner.supabase.from('user_preferences');

    let write = await prefs().upsert({ user_id: id, language: 'id', updated_at: new Date().toISOString() }, { onConflict: 'user_id' });
    assert.equal(write.error, null);
    assert.equal(write.status, 201);
    write = await prefs().upsert({ user_id: id, language: 'en', updated_at: new Date().toISOString() }, { onConflict: 'user_id' });
    assert.equal(write.error, null);
    assert.equal(write.status, 200);
    const read = await prefs().select('language').eq('user_id', id).maybeSingle();
    assert.equal(read.error, null);
    assert.deepEqual(read.data, { language: 'en' });
    const all = await prefs().select('*');
    assert.equal(all.data.length, 1);
    assert.match(all.data[0].updated_at, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?\+00:00$/);

    const peek = await other.supabase.from('user_preferences').select('language').eq('user_id', id).maybeSingle();
    assert.equal(peek.error, null);
    assert.equal(peek.data, null);
    const takeover = await other.supabase.from('user_preferences').upsert({ user_id: id, language: 'id' }, { onConflict: 'user_id' });
    assert.equal(takeover.status, 403);
    assert.equal(takeover.error.code, '42501');

    const anonymous = client(server).supabase.from('user_preferences');
    assert.deepEqual((await anonymous.select('language')).data, []);
    const anonymousWrite = await anonymous.upsert({ user_id: id, language: 'id' });
    assert.equal(anonymousWrite.status, 401);
    assert.equal(anonymousWrite.error.code, '42501');

    const french = await prefs().upsert({ user_id: id, language: 'fr' }, { onConflict: 'user_id' });
    assert.equal(french.status, 400);
    assert.equal(french.error.code, '23514');
    assert.deepEqual((await prefs().select('language').eq('user_id', id).maybeSingle()).data, { language: 'en' });

    const table = await owner.supabase.from('user_settings').select('*');
    assert.equal(table.status, 404);
    assert.equal(table.error.code, 'PGRST205');
    const column = await prefs().select('colour');
    assert.equal(column.status, 400);
    assert.equal(column.error.code, '42703');
    const badId = await prefs().select('language').eq('user_id', 'not-a-uuid');
    assert.equal(badId.error.code, '22P02');
  });

  test('the gateway and the error shapes', async () => {
    let response = await fetch(`${server.url}/auth/v1/user`);
    assert.equal(response.status, 401);
    assert.equal(await response.text(),
      '{"message":"No API key found in request","hint":"No `apikey` request header or url param was found."}');
    response = await fetch(`${server.url}/rest/v1/user_preferences`, { headers: { apikey: 'sb_publishable_wrong' } });
    assert.equal(response.status, 401);
    assert.equal((await response.json()).message, 'Invalid API key');

    const body = { email: uniqueEmail('nobody'), password: PASSWORD };
    const legacy = await rawAuth(server, '/token?grant_type=password', { body });
    assert.equal(legacy.text, '{"code":400,"error_code":"invalid_credentials","msg":"Invalid login credentials"}');
    assert.equal(legacy.headers.get('x-sb-error-code'), 'invalid_credentials');
    const versioned = await rawAuth(server, '/token?grant_type=password', {
      body, headers: { 'X-Supabase-Api-Version': '2024-01-01' },
    });
    assert.equal(versioned.text, '{"code":"invalid_credentials","message":"Invalid login credentials"}');
    assert.equal(versioned.headers.get('x-supabase-api-version'), '2024-01-01');
    const oauth = await rawAuth(server, '/token?grant_type=refresh_token', { body: { refresh_token: '' } });
    assert.equal(oauth.text, '{"error":"invalid_request","error_description":"refresh_token required"}');
    const noToken = await rawAuth(server, '/user', { method: 'GET' });
    assert.equal(noToken.status, 401);
    assert.equal(noToken.json.error_code, 'no_authorization');
    const health = await rawAuth(server, '/health', { method: 'GET' });
    assert.equal(health.status, 200);
    assert.equal(health.json.name, 'GoTrue');
  });

  test('an implicit-flow link carries the session in the fragment', async () => {
    const email = uniqueEmail();
    const { supabase } = client(server, 'implicit');
    await supabase.auth.signUp({ email, password: PASSWORD, options: { emailRedirectTo: REDIRECT } });
    const { location, fragment } = await followLink((await latestMail(server, email, 'signup')).link);
    assert.ok(location.startsWith(`${REDIRECT}#access_token=`), location);
    assert.equal(fragment.get('type'), 'signup');
    assert.equal(fragment.get('token_type'), 'bearer');
    assert.equal(fragment.get('sb'), '');
    const { data, error } = await supabase.auth.getUser(fragment.get('access_token'));
    assert.equal(error, null);
    assert.equal(data.user.email, email);
  });
});

describe('without e-mail confirmation', { timeout: 60000 }, () => {
  let server;
  before(async () => { server = await startServer(['--confirm-email', 'off']); });
  after(async () => { await server?.stop(); });

  test('sign-up signs in at once; a second sign-up is refused', async () => {
    const email = uniqueEmail();
    const { supabase, events } = client(server);
    const { data, error } = await supabase.auth.signUp({ email, password: PASSWORD, options: { emailRedirectTo: REDIRECT } });
    assert.equal(error, null);
    assert.ok(data.session.access_token);
    assert.ok(data.user.email_confirmed_at);
    assert.ok(events.includes('SIGNED_IN'));
    const again = await client(server).supabase.auth.signUp({ email, password: PASSWORD });
    assertApiError(again.error, 422, 'user_already_exists');
  });
});

describe('with the hosted limits', { timeout: 60000 }, () => {
  let server;
  before(async () => { server = await startServer(['--code-lifetime', '1']); });
  after(async () => { await server?.stop(); });

  test('a code exchanged after its lifetime has expired', async () => {
    const email = uniqueEmail();
    const { supabase } = client(server);
    await supabase.auth.signUp({ email, password: PASSWORD, options: { emailRedirectTo: REDIRECT } });
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const { query } = await followLink((await latestMail(server, email, 'signup')).link);
    const { error } = await supabase.auth.exchangeCodeForSession(query.get('code'));
    assertApiError(error, 422, 'flow_state_expired');
  });

  test('a second e-mail within the interval is refused', async () => {
    const email = uniqueEmail();
    const { supabase } = client(server);
    await supabase.auth.signUp({ email, password: PASSWORD, options: { emailRedirectTo: REDIRECT } });
    const { error } = await supabase.auth.resend({ type: 'signup', email });
    assertApiError(error, 429, 'over_email_send_rate_limit');
    assert.match(error.message, /^For security purposes, you can only request this after \d+ seconds\.$/);
  });
});
