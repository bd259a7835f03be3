// The page's server (web/serve.mjs, behind ./play --web): files compressed for a browser that
// takes gzip, a Content-Security-Policy the whole page runs under, no type sniffing; and
// ./play --web on a port already taken says so before building anything.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { kContentSecurityPolicy } from '../../web/serve.mjs';
import { closeAboutBox, openGame, serveSite, siteDir, sourceDir, waitForDialog } from './harness.mjs';

test('files go out gzip\'d where the browser takes it, each with the policy and nosniff', async () => {
  const site = await serveSite();
  try {
    const wasm = readFileSync(join(siteDir, 'coilrun.wasm'));
    const packed = await fetch(`${site.url}coilrun.wasm`, { headers: { 'Accept-Encoding': 'gzip' } });
    assert.equal(packed.headers.get('content-encoding'), 'gzip');
    assert.equal(packed.headers.get('content-type'), 'application/wasm');
    assert.equal(packed.headers.get('vary'), 'Accept-Encoding');
    // fetch() unpacks it itself; the length sent is the packed one.
    assert.ok(Number(packed.headers.get('content-length')) < wasm.length / 3);
    assert.deepEqual(Buffer.from(await packed.arrayBuffer()), wasm);
    for (const path of ['', 'main.js', 'coilrun.wasm', 'icon-192.png', 'help/index.html', 'no-such-file']) {
      const response = await fetch(`${site.url}${path}`, { headers: { 'Accept-Encoding': 'identity' } });
      assert.equal(response.headers.get('content-encoding'), null, path);
      assert.equal(response.headers.get('x-content-type-options'), 'nosniff', path);
      assert.match(response.headers.get('content-security-policy') || '', /script-src 'self' 'wasm-unsafe-eval'/, path);
    }
  } finally {
    await site.close();
  }
});

test('the gzip\'d bytes are the file\'s own', async () => {
  const site = await serveSite();
  try {
    const { request } = await import('node:http');
    const body = await new Promise((done, fail) => {
      request(`${site.url}main.js`, { headers: { 'Accept-Encoding': 'gzip' } }, response => {
        const parts = [];
        response.on('data', part => parts.push(part));
        response.on('end', () => done(Buffer.concat(parts)));
      }).on('error', fail).end();
    });
    assert.deepEqual(gunzipSync(body), readFileSync(join(siteDir, 'main.js')));
  } finally {
    await site.close();
  }
});

// Every refusal the policy makes in any frame of the page, as the page reports it.
function watchPolicy() {
  window.refused = [];
  document.addEventListener('securitypolicyviolation', event => {
    (window.top.refused || window.refused).push(`${event.effectiveDirective} ${event.blockedURI}`);
  });
}

test('the page, its WebAssembly, its help and its worker run under the policy', async () => {
  const game = await openGame({ beforeLoad: watchPolicy });
  const { page } = game;
  try {
    await closeAboutBox(page);
    await page.keyboard.press('ArrowLeft');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.click('.menu-title >> text=Help');
    const navigated = page.waitForEvent('framenavigated', f => /help\/index\.html$/.test(f.url()));
    await page.click('.menu-popup .menu-item[data-command="30"]');
    const frame = await navigated;
    await frame.waitForLoadState();
    await page.click('#help-close');
    await page.click('.menu-title >> text=Game');
    await page.click('.menu-popup .menu-item[data-command="42"]');
    await waitForDialog(page, 'DL_HIGHSCORES');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => window.Coilrun.runScript('tick\n').status), 0);
    assert.deepEqual(await page.evaluate(() => window.refused), []);
    // The policy is in force: markup's own style is refused.
    await page.evaluate(() => { document.body.insertAdjacentHTML('beforeend', '<b style="color: red"></b>'); });
    await page.waitForFunction(() => window.refused.length === 1);
    assert.match(await page.evaluate(() => window.refused[0]), /^style-src/);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('./play --web on a port in use says so at once, with --port, and builds nothing', async () => {
  const taken = createServer();
  await new Promise(done => taken.listen(0, '127.0.0.1', done));
  const port = taken.address().port;
  try {
    const play = spawn(join(sourceDir, 'play'), ['--web', '--port', String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    play.stdout.on('data', data => { out += data; });
    play.stderr.on('data', data => { err += data; });
    const started = performance.now();
    const status = await new Promise(done => play.on('exit', done));
    assert.equal(status, 1);
    assert.ok(performance.now() - started < 3000, 'it took its time');
    assert.equal(out, '');
    assert.match(err, new RegExp(`127\\.0\\.0\\.1:${port} is in use`));
    assert.match(err, new RegExp(`--port ${port + 1}`));
  } finally {
    taken.close();
  }
});

test('"Loading Coilrun…" goes once the program is up, while the About box waits', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await waitForDialog(page, 'DL_ABOUT');
    assert.equal(await page.textContent('#starting'), '');
    assert.equal(await page.isVisible('#starting'), false);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});
