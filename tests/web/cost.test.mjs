// What keeps the page cheap: it listens for game pads only while the game is in play, reads
// them on every frame only while one is connected, lets the audio stop once the cues are
// over, and draws on an opaque canvas. (What it costs is measured by bench/web_measure.mjs.)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { closeAboutBox, openGame } from './harness.mjs';

// A pad the test plugs in and out, and a count of what the page asks of the browser: the
// gamepad listeners it holds and the animation frames it has asked for.
function watchedPads() {
  window.pads = [];
  window.padListeners = 0;
  window.frames = 0;
  navigator.getGamepads = () => window.pads;
  const add = window.addEventListener.bind(window);
  const remove = window.removeEventListener.bind(window);
  window.addEventListener = (type, ...rest) => {
    if (type.startsWith('gamepad')) window.padListeners += 1;
    add(type, ...rest);
  };
  window.removeEventListener = (type, ...rest) => {
    if (type.startsWith('gamepad')) window.padListeners -= 1;
    remove(type, ...rest);
  };
  const frame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = callback => { window.frames += 1; return frame(callback); };
  window.plugPad = () => {
    const pad = { index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
    window.pads = [pad];
    const event = new Event('gamepadconnected');
    event.gamepad = pad;
    window.dispatchEvent(event);
  };
  window.unplugPad = () => {
    const event = new Event('gamepaddisconnected');
    event.gamepad = window.pads[0];
    window.pads = [];
    window.dispatchEvent(event);
  };
}

const listeners = page => page.evaluate(() => window.padListeners);
// Animation frames asked for over `ms`.
const framesOver = async (page, ms) => {
  const before = await page.evaluate(() => window.frames);
  await page.waitForTimeout(ms);
  return await page.evaluate(() => window.frames) - before;
};

test('pads are listened for only in play, and read each frame only while one is connected', async () => {
  const game = await openGame({ beforeLoad: watchedPads });
  const { page } = game;
  try {
    await page.waitForSelector('.dialog[data-template="DL_ABOUT"]');
    await page.waitForTimeout(1500);
    assert.equal(await listeners(page), 0, 'listening for pads under the About box');
    await closeAboutBox(page);
    // With no pad, the page looks for one a second at a time.
    const listening = (count, timeout) => page.waitForFunction(n => window.padListeners === n, count, { timeout });
    await listening(2, 2000);
    await listening(0, 3000);
    assert.ok(await framesOver(page, 500) < 3, 'reading pads while none is connected');
    await listening(2, 6000);
    await page.evaluate(() => window.plugPad());
    assert.ok(await framesOver(page, 500) > 5, 'not reading the connected pad');
    // Paused, the pad is still heard, so that its Start can resume the game.
    await page.evaluate(() => { window.pads[0].buttons[9].pressed = true; });
    await page.waitForFunction(() => document.getElementById('pause').textContent === 'Resume');
    await page.evaluate(() => { window.pads[0].buttons[9].pressed = false; });
    assert.ok(await framesOver(page, 500) < 3, 'reading the pad on every frame while paused');
    await page.waitForTimeout(200);
    await page.evaluate(() => { window.pads[0].buttons[9].pressed = true; });
    await page.waitForFunction(() => document.getElementById('pause').textContent === 'Pause');
    await page.evaluate(() => { window.pads[0].buttons[9].pressed = false; });
    await page.evaluate(() => window.unplugPad());
    assert.ok(await framesOver(page, 500) < 3, 'reading pads after the last one went');
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('paused or hidden, the page does not listen for pads', async () => {
  const game = await openGame({ beforeLoad: watchedPads });
  const { page } = game;
  try {
    await closeAboutBox(page);
    await page.click('#pause');
    await page.waitForTimeout(1200);
    assert.equal(await listeners(page), 0);
    await page.click('#pause');
    assert.equal(await listeners(page), 2);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    assert.equal(await listeners(page), 0);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('the audio stops a second after the last cue, and the canvas is opaque', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await closeAboutBox(page);
    await page.waitForTimeout(400);
    await page.keyboard.press('ArrowLeft');
    await page.waitForFunction(() => window.Coilrun.sound.context?.state === 'running');
    await page.waitForFunction(() => window.Coilrun.sound.context.state === 'suspended',
                               null, { timeout: 2500 });
    assert.equal(await page.evaluate(() =>
      document.getElementById('screen').getContext('2d').getContextAttributes().alpha), false);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});
