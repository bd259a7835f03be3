// Game pads through the Gamepad API (the d-pad steers, Start is the Pause button), and the
// cues: each step plays one, and none plays with Sound unchecked.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cellPixels, closeAboutBox, openGame, tilePixels } from './harness.mjs';

const kPlayerRight = 6;

async function started(page) {
  await closeAboutBox(page);
  await page.waitForTimeout(400);  // the first main tick starts the game
}

// One pad whose buttons the test holds down and lets go (standard mapping).
function fakePad() {
  const pad = { index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
  window.fakePad = pad;
  navigator.getGamepads = () => [pad];
  window.addEventListener('load', () => window.dispatchEvent(new Event('gamepadconnected')));
}

const hold = (page, button, down) => page.evaluate(([b, d]) => { window.fakePad.buttons[b].pressed = d; }, [button, down]);

test('the d-pad moves the player and Start pauses', async () => {
  const game = await openGame({ beforeLoad: fakePad });
  const { page } = game;
  try {
    await started(page);
    await hold(page, 15, true);  // d-pad right, let go before it repeats
    await page.waitForTimeout(150);
    await hold(page, 15, false);
    await page.waitForTimeout(150);
    assert.deepEqual(await cellPixels(page, 24, 14), await tilePixels(page, kPlayerRight));
    await hold(page, 9, true);
    await page.waitForFunction(() => document.getElementById('pause').textContent === 'Resume');
    await hold(page, 9, false);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('a step plays its cue, and with Sound unchecked nothing plays', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await started(page);
    await page.evaluate(() => {
      window.cues = 0;
      const play = window.Coilrun.sound.play.bind(window.Coilrun.sound);
      window.Coilrun.sound.play = (...args) => { window.cues += 1; play(...args); };
    });
    await page.keyboard.press('ArrowLeft');
    await page.waitForFunction(() => window.cues === 1);
    await page.click('.menu-title >> text=Options');
    await page.click('.menu-popup .menu-item[data-command="43"]');
    for (const key of ['ArrowUp', 'ArrowDown', 'ArrowRight']) {
      await page.keyboard.press(key);
      await page.waitForTimeout(100);
    }
    assert.equal(await page.evaluate(() => window.cues), 1);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});
