// The page as an installed web app: Chromium finds nothing missing to install it, its icons
// are the game's own, and after one visit it plays with the network gone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { cellPixels, launchBrowser, launchProfile, openGame, phones, serveSite, siteDir, sourceDir, tilePixels, waitForDialog } from './harness.mjs';

const kPlayerUp = 7;

test('Chromium can install the page: manifest, icons and a worker that serves it', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'coilrun-profile-'));
  const site = await serveSite();
  const context = await launchProfile(profile, phones.portrait);
  const page = context.pages()[0] || await context.newPage();
  const problems = [];
  page.on('pageerror', error => problems.push(error.message));
  try {
    await page.goto(site.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = JSON.parse(readFileSync(join(siteDir, 'coilrun.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'Coilrun');
    assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
    // Each icon is the 32 x 32 icon blown up by a whole number, pixel for pixel.
    const icons = await page.evaluate(async icons => Promise.all(icons.map(async icon => {
      const image = await createImageBitmap(await (await fetch(icon.src)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height).getContext('2d');
      canvas.drawImage(image, 0, 0);
      const data = canvas.getImageData(0, 0, image.width, image.height).data;
      // Every 8 x 8 block of a 512 icon (6 x 6 of a 192 one) is one colour.
      const block = image.width === 192 ? 6 : 8;
      let mixed = 0;
      for (let y = 0; y < image.height; ++y) {
        for (let x = 0; x < image.width; ++x) {
          const corner = 4 * ((y - y % block) * image.width + x - x % block);
          const at = 4 * (y * image.width + x);
          if ([0, 1, 2, 3].some(k => data[at + k] !== data[corner + k])) ++mixed;
        }
      }
      return { sizes: `${image.width}x${image.height}`, purpose: icon.purpose, mixed, corner: [...data.slice(0, 4)] };
    })), manifest.icons);
    assert.deepEqual(icons.map(({ sizes, purpose, mixed }) => [sizes, purpose, mixed]),
      [['192x192', 'any', 0], ['512x512', 'any', 0], ['512x512', 'maskable', 0]]);
    assert.deepEqual(icons[2].corner, [0, 128, 128, 255], 'a maskable icon fills its square');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await site.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

test('after one visit the page loads and plays with no network', async () => {
  const game = await openGame({ device: phones.landscape });
  const { page, context } = game;
  try {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    const fromNetwork = [];
    page.on('response', response => {
      if (!response.fromServiceWorker()) fromNetwork.push(response.url());
    });
    await page.reload();
    await waitForDialog(page, 'DL_ABOUT');
    await page.tap('.dialog[data-template="DL_ABOUT"] button');
    await page.waitForFunction(() => window.Coilrun.screen.painted);
    await page.waitForTimeout(400);
    await page.tap('[aria-label="Up"]');
    await page.waitForTimeout(200);
    assert.deepEqual(await cellPixels(page, 23, 13), await tilePixels(page, kPlayerUp));
    // Help comes from the cache too.
    assert.equal(await page.evaluate(() => window.Coilrun.help.available), true);
    assert.deepEqual(fromNetwork, []);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('each build that changes a file is a new worker, and a file too large to keep fails it', () => {
  const site = mkdtempSync(join(tmpdir(), 'coilrun-site-'));
  const worker = () => readFileSync(join(site, 'sw.js'), 'utf8');
  const make = () => spawnSync(process.execPath, [join(sourceDir, 'web/tools/make-offline.mjs'),
    join(sourceDir, 'web/offline/service-worker.js'), site], { encoding: 'utf8' });
  try {
    mkdirSync(join(site, 'help'));
    writeFileSync(join(site, 'index.html'), 'one');
    writeFileSync(join(site, 'help', 'index.html'), 'help');
    assert.equal(make().status, 0);
    const first = worker();
    assert.match(first, /const kFiles = \[\s*"\.\/",\s*"help\/index\.html",\s*"index\.html"\s*\];/);
    assert.equal(make().status, 0);
    assert.equal(worker(), first, 'the same site, the same worker');
    writeFileSync(join(site, 'index.html'), 'two');
    assert.equal(make().status, 0);
    const version = text => /kVersion = '([0-9a-f]+)'/.exec(text)[1];
    assert.notEqual(version(worker()), version(first));
    writeFileSync(join(site, 'huge.bin'), Buffer.alloc(8 * 1024 * 1024 + 1));
    const refused = make();
    assert.equal(refused.status, 1);
    assert.match(refused.stderr, /huge\.bin holds 8388609 bytes/);
  } finally {
    rmSync(site, { recursive: true, force: true });
  }
});

test('a new build replaces the kept site: the page says so, and the next load is the new one', async () => {
  const copy = mkdtempSync(join(tmpdir(), 'coilrun-site-'));
  cpSync(siteDir, copy, { recursive: true });
  const site = await serveSite(copy);
  const browser = await launchBrowser();
  const page = await (await browser.newContext()).newPage();
  try {
    await page.goto(`${site.url}?scale=1`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const caption = () => page.evaluate(() => document.getElementById('starting').dataset.build || '');
    // A build that changes one file, and lists the site anew.
    const index = join(copy, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<div id="starting"', '<div id="starting" data-build="two"'));
    assert.equal(spawnSync(process.execPath, [join(sourceDir, 'web/tools/make-offline.mjs'),
      join(sourceDir, 'web/offline/service-worker.js'), copy]).status, 0);
    await page.reload();
    assert.equal(await caption(), '', 'the kept site answers until the new one is in');
    await page.waitForFunction(() => document.getElementById('notice-text').textContent.includes('new version'));
    await page.reload();
    assert.equal(await caption(), 'two');
    const caches = await page.evaluate(() => caches.keys());
    assert.equal(caches.length, 1, `the old build's cache is dropped: ${caches}`);
  } finally {
    await browser.close();
    await site.close();
    rmSync(copy, { recursive: true, force: true });
  }
});
