// What every browser test needs: the built page served from 127.0.0.1 on a free port, and
// Debian's Chromium driven headless by playwright-core.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSite as serve } from '../../web/serve.mjs';

export const sourceDir = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const siteDir = process.env.COILRUN_SITE_DIR || join(sourceDir, 'build/web/site');

export const desktopProgram = process.env.COILRUN_PROGRAM || join(sourceDir, 'build/dev/app/coilrun');

// The desktop program's `--headless` run of a script, in a fresh directory of its own:
// its trace lines, the names it left in the directory and the COILRUN.HI among them (null
// when there is none).
export function runDesktopHeadless(script) {
  const dir = mkdtempSync(join(tmpdir(), 'coilrun-web-'));
  try {
    const out = execFileSync(desktopProgram, ['--headless', '-'], { cwd: dir, input: script });
    const files = readdirSync(dir);
    const table = files.includes('COILRUN.HI') ? readFileSync(join(dir, 'COILRUN.HI')) : null;
    return { trace: out.toString().trimEnd().split('\n'), files, table };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

export function serveSite(dir = siteDir) {
  return serve(dir);
}

const kBrowser = {
  executablePath: process.env.COILRUN_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
};

export function launchBrowser() {
  return chromium.launch(kBrowser);
}

// A browser with a profile of its own in `dir`, as a player's is (not an incognito one),
// and one context of `options`.
export function launchProfile(dir, options) {
  return chromium.launchPersistentContext(dir, { ...kBrowser, ...options });
}

// Phones as the page meets them: CSS pixels, three device pixels to each, touch; upright,
// lying, and upright on the narrowest screen the page is made for.
const phone = { deviceScaleFactor: 3, hasTouch: true, isMobile: true };
export const phones = {
  portrait: { ...phone, viewport: { width: 390, height: 844 } },
  landscape: { ...phone, viewport: { width: 844, height: 390 } },
  narrow: { ...phone, viewport: { width: 360, height: 780 } },
};

// One page of the game, with the site served; call done() at the end. Without a `device`
// (a browser context's options, such as one of `phones`) it is a desktop window showing the
// game at scale 1; with one, the page chooses its size itself. `beforeLoad` runs in the page
// before any of its scripts, on every load.
export async function openGame({ query = '', beforeLoad = null, device = null } = {}) {
  const site = await serveSite();
  const browser = await launchBrowser();
  const context = await browser.newContext(device || { viewport: { width: 900, height: 700 } });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', error => problems.push(error.message));
  if (beforeLoad) await page.addInitScript(beforeLoad);
  await page.goto(device ? `${site.url}${query.replace(/^&/, '?')}` : `${site.url}?scale=1${query}`);
  return {
    page, context, browser, site, problems,
    async done() {
      await browser.close();
      await site.close();
    },
  };
}

// The RGBA bytes of a rectangle of the game's screen, in game pixels.
export function screenPixels(page, x, y, width, height) {
  return page.evaluate(([x, y, width, height]) => {
    const canvas = document.getElementById('screen');
    return [...canvas.getContext('2d').getImageData(x, y, width, height).data];
  }, [x, y, width, height]);
}

// A digest of a rectangle of the game's screen: equal pictures give equal digests.
export function screenDigest(page, x, y, width, height) {
  return page.evaluate(([x, y, width, height]) => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(x, y, width, height).data;
    let hash = 2166136261;
    for (let k = 0; k < data.length; ++k) hash = Math.imul(hash ^ data[k], 16777619);
    return `${width}x${height}:${(hash >>> 0).toString(16)}`;
  }, [x, y, width, height]);
}

// Whether every pixel of a rectangle of the game's screen is black.
export function screenIsBlack(page, x, y, width, height) {
  return page.evaluate(([x, y, width, height]) => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(x, y, width, height).data;
    return data.every((v, k) => k % 4 === 3 || v === 0);
  }, [x, y, width, height]);
}

// The 12 x 12 pixels of board cell (column, row).
export function cellPixels(page, column, row) {
  return screenPixels(page, 12 * column - 6, 12 * row + 14, 12, 12);
}

// The 12 x 12 pixels of a tile picture as the page decoded it.
export function tilePixels(page, code) {
  return page.evaluate(code => {
    const tile = window.Coilrun.screen.tile(code);
    return [...tile.getContext('2d').getImageData(0, 0, 12, 12).data];
  }, code);
}

// Waits until the program has shown a dialog of this template.
export function waitForDialog(page, template) {
  return page.waitForSelector(`.dialog[data-template="${template}"]`);
}

// Closes the start-up About box and waits for the game's first repaint; `touch` taps its
// button as a phone's finger does. A page that went (a reload) offers the game it left
// first: a new one is started.
export async function closeAboutBox(page, { touch = false } = {}) {
  const first = await page.waitForSelector('.dialog[data-template="DL_ABOUT"], .left-off');
  if (await first.evaluate(e => e.classList.contains('left-off'))) {
    await page.click('.left-off button >> text=New game');
  }
  await waitForDialog(page, 'DL_ABOUT');
  const button = '.dialog[data-template="DL_ABOUT"] button';
  await (touch ? page.tap(button) : page.click(button));
  await page.waitForFunction(() => window.Coilrun.screen.painted);
}
