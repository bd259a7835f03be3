// A replay watched in the page runs through the theatre: its keys go to the start and the end,
// step a tick, a click on the timeline seeks, and Escape hands the game to the player.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { closeAboutBox, openGame, screenDigest } from './harness.mjs';

const strip = page => page.evaluate(() => window.Coilrun.theatre.strip);
const whole = page => screenDigest(page, 0, 0, 552, 356);

test('the theatre goes to the end and the start, steps, seeks by the timeline and stops', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await closeAboutBox(page);
    await page.waitForTimeout(400);
    for (const key of ['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowUp']) {
      await page.keyboard.press(key);
      await page.waitForTimeout(300);
    }
    await page.click('#pause');
    await page.waitForTimeout(300);
    const end = await whole(page);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-replay')]);
    const replay = readFileSync(await download.path(), 'utf8');

    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#watch-replay')]);
    await Promise.all([page.waitForEvent('load'),
      chooser.setFiles({ name: 'replay.txt', mimeType: 'text/plain', buffer: Buffer.from(replay) })]);
    await closeAboutBox(page);
    await page.waitForFunction(() => window.Coilrun.theatre.strip !== null);
    assert.equal(await page.isVisible('#theatre'), true);
    const shown = await strip(page);
    assert.ok(shown.lengthMs > 1500, `the replay is ${shown.lengthMs} ms long`);
    assert.equal(shown.speed, '1×');

    // End: the last frame, the one the game was saved at, paused there.
    await page.keyboard.press('End');
    await page.waitForFunction(() => window.Coilrun.theatre.strip.atEnd);
    let at = await strip(page);
    assert.equal(at.positionMs, at.lengthMs);
    assert.equal(at.at, 1);
    assert.equal(await whole(page), end);
    assert.match(await page.textContent('#theatre-time'), /^\d+:\d\d \/ \d+:\d\d$/);

    // Home, paused: the first frame; a tick on and a tick back come back to it exactly.
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.Coilrun.theatre.strip.paused);
    await page.keyboard.press('Home');
    await page.waitForFunction(() => window.Coilrun.theatre.strip.positionMs === 0);
    const start = await whole(page);
    assert.notEqual(start, end);
    assert.equal(await page.textContent('#theatre-play'), 'Play');
    await page.keyboard.press('Period');
    await page.waitForFunction(() => window.Coilrun.theatre.strip.positionMs > 0);
    assert.equal((await strip(page)).paused, true);
    await page.keyboard.press('Comma');
    await page.waitForFunction(() => window.Coilrun.theatre.strip.positionMs === 0);
    assert.equal(await whole(page), start);

    // Faster and slower by the keys.
    await page.keyboard.press('Equal');
    await page.waitForFunction(() => window.Coilrun.theatre.strip.speed === '2×');
    await page.keyboard.press('Minus');
    await page.keyboard.press('Minus');
    await page.waitForFunction(() => window.Coilrun.theatre.strip.speed === '½×');

    // A click halfway along the timeline puts the replay halfway.
    const box = await page.locator('#theatre-timeline').boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction(() => window.Coilrun.theatre.strip.positionMs > 0);
    at = await strip(page);
    assert.ok(Math.abs(at.positionMs - at.lengthMs / 2) < 1000, `${at.positionMs} of ${at.lengthMs}`);
    assert.equal(at.paused, true);
    assert.notEqual(await whole(page), start);

    // Escape: the strip goes and the game is the player's.
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.Coilrun.theatre.strip === null);
    assert.equal(await page.isVisible('#theatre'), false);
    assert.equal(await page.isDisabled('#pause'), false);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});
