// The page as a player meets it: the About box first, then the game, which the arrow keys
// steer, which an open menu or the Pause button freezes, and which hiding the page pauses.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cellPixels, openGame, screenDigest, screenIsBlack, tilePixels, waitForDialog } from './harness.mjs';

const kEmpty = 0;
const kPlayerRight = 6;
const board = page => screenDigest(page, 6, 26, 540, 324);

let game;
before(async () => { game = await openGame(); });
after(async () => { await game.done(); });

test('the About box comes first, and the game only once it is closed', async () => {
  const { page } = game;
  const about = await waitForDialog(page, 'DL_ABOUT');
  assert.ok(await about.isVisible());
  // The main window is not drawn yet: the whole screen is still black.
  assert.ok(await screenIsBlack(page, 0, 0, 552, 356));
  // Escape does not close it; OK does.
  await page.keyboard.press('Escape');
  await page.waitForTimeout(300);
  assert.ok(await about.isVisible());
  await page.click('.dialog[data-template="DL_ABOUT"] button');
  await page.waitForSelector('.dialog', { state: 'detached' });
  await page.waitForFunction(() => window.Coilrun.screen.painted);
  assert.deepEqual(await cellPixels(page, 23, 14), await tilePixels(page, kPlayerRight));
});

test('an arrow key moves the player one cell', async () => {
  const { page } = game;
  await page.waitForTimeout(400);  // the first main tick starts the game
  await page.keyboard.press('ArrowRight');
  await page.waitForTimeout(100);
  assert.deepEqual(await cellPixels(page, 24, 14), await tilePixels(page, kPlayerRight));
  assert.deepEqual(await cellPixels(page, 23, 14), await tilePixels(page, kEmpty));
});

test('an open menu holds the game still, and closing it lets the game go on', async () => {
  const { page } = game;
  await page.click('.menu-title >> text=Game');
  assert.ok(await page.isVisible('.menu-popup'));
  const held = await board(page);
  await page.waitForTimeout(2000);
  assert.deepEqual(await board(page), held, 'the snakes moved while the menu was open');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('.menu-popup'), false);
  await page.waitForTimeout(1500);
  assert.notDeepEqual(await board(page), held, 'the snakes stood still after the menu closed');
});

test('Pause freezes the game and says Resume; Resume lets it go on', async () => {
  const { page } = game;
  await page.click('#pause');
  assert.equal(await page.textContent('#pause'), 'Resume');
  const paused = await board(page);
  await page.keyboard.press('ArrowLeft');
  await page.waitForTimeout(2000);
  assert.deepEqual(await board(page), paused);
  await page.click('#pause');
  assert.equal(await page.textContent('#pause'), 'Pause');
  await page.waitForTimeout(1500);
  assert.notDeepEqual(await board(page), paused);
});

test('hiding the page pauses the game as minimising does', async () => {
  const { page } = game;
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction(() => document.getElementById('pause').textContent === 'Resume');
  const paused = await board(page);
  await page.waitForTimeout(1000);
  assert.deepEqual(await board(page), paused);
  assert.deepEqual(game.problems, []);
});
