// A game played in the page and saved as a replay runs under the desktop's `--headless` to
// the very state the page ended in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { closeAboutBox, openGame, runDesktopHeadless } from './harness.mjs';

test('a replay saved in the page ends, run headless on the desktop, in the page\'s state', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await closeAboutBox(page);
    for (const key of ['ArrowRight', 'ArrowDown', 'ArrowDown', 'ArrowLeft', 'ArrowUp', 'ArrowRight']) {
      await page.keyboard.press(key);
      await page.waitForTimeout(250);
    }
    await page.click('.menu-title >> text=Options');
    await page.click('.menu-popup .menu-item[data-command="41"]');
    await page.click('#pause');
    await page.waitForTimeout(400);
    await page.click('#pause');
    await page.waitForTimeout(600);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-replay')]);
    const replay = readFileSync(await download.path(), 'utf8');
    assert.match(replay, /^# coilrun replay 2\n@0 seed \d+\n/);
    assert.match(replay, /\n@\d+ key right\n/);
    assert.match(replay, /\n@\d+ cmd 41\n/);
    const ending = replay.match(/\n# end (\{.*\})\n$/);
    assert.ok(ending, 'the replay ends with the state it was saved in');
    const { trace, files } = runDesktopHeadless(`${replay}dump\n`);
    assert.deepEqual(JSON.parse(trace[trace.length - 1]), JSON.parse(ending[1]));
    assert.deepEqual(files, [], 'the replay plays from its own records and writes none');
  } finally {
    await game.done();
  }
});
