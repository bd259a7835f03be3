// A game that survives its tab: what the page held when it hid is offered on the next visit
// and goes on at the very state it was left in, its recording going on too.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { cellPixels, openGame, phones, runDesktopHeadless, tilePixels, waitForDialog } from './harness.mjs';

const kPlayerUp = 7;
const ending = text => JSON.parse(text.match(/\n# end (\{.*\})\n$/)[1]);

async function hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

const leftOff = page => page.evaluate(() => JSON.parse(localStorage.getItem('coilrun-left-off')));

test('a game left with its tab goes on, on the next visit, where it was', async () => {
  const game = await openGame({ device: phones.portrait });
  const { page, context, site } = game;
  try {
    await waitForDialog(page, 'DL_ABOUT');
    await page.tap('.dialog[data-template="DL_ABOUT"] button');
    await page.waitForTimeout(400);
    for (const direction of ['Right', 'Right', 'Up']) {
      await page.tap(`[aria-label="${direction}"]`);
      await page.waitForTimeout(200);
    }
    await hide(page);
    await page.waitForFunction(() => localStorage.getItem('coilrun-left-off') !== null);
    const kept = (await leftOff(page)).recorded;
    assert.match(kept, /\n@\d+ key up\n/);
    assert.match(kept, /\n@\d+ minimize\n/);
    await page.close();

    // The next visit asks first, outside the game's dialogs.
    const again = await context.newPage();
    await again.goto(site.url);
    await again.waitForSelector('.left-off[role="alertdialog"]');
    assert.equal(await again.$('.dialog'), null, 'the game waits for the answer');
    await again.tap('.left-off button >> text=Go on');
    await waitForDialog(again, 'DL_ABOUT');
    await again.tap('.dialog[data-template="DL_ABOUT"] button');
    await again.waitForFunction(() => document.getElementById('pause').textContent === 'Resume');
    await again.waitForTimeout(300);
    assert.deepEqual(await cellPixels(again, 25, 13), await tilePixels(again, kPlayerUp));

    // Its recording holds the first visit's events and goes on: saved now, it runs on the
    // desktop to the state the game was left in.
    const [download] = await Promise.all([again.waitForEvent('download'), again.click('#save-replay')]);
    const replay = readFileSync(await download.path(), 'utf8');
    assert.ok(replay.startsWith(kept.slice(0, kept.lastIndexOf('# end '))), 'the recording starts anew');
    assert.deepEqual(ending(replay), ending(kept));
    const { trace } = runDesktopHeadless(`${replay}dump\n`);
    assert.deepEqual(JSON.parse(trace[trace.length - 1]), ending(kept));

    // Resumed and then played on, it is kept again as it now stands; a new game forgets it.
    await again.tap('#touch-pause');
    await again.tap('[aria-label="Left"]');
    await hide(again);
    await again.waitForFunction(kept => JSON.parse(localStorage.getItem('coilrun-left-off')).recorded !== kept, kept);
    assert.match((await leftOff(again)).recorded, /minimize\n(@\d+ .*\n)*@\d+ key left\n/);
    await again.close();
    const third = await context.newPage();
    await third.goto(site.url);
    await third.tap('.left-off button >> text=New game');
    await waitForDialog(third, 'DL_ABOUT');
    assert.equal(await leftOff(third), null);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});
