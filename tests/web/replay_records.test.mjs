// A returning player's replay carries the records the page kept: played by the desktop's
// `--headless` in an empty folder, it starts from the kept table, loads the stored world, ends
// in the page's state and leaves the folder empty.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { cellPixels, closeAboutBox, openGame, runDesktopHeadless, tilePixels, waitForDialog } from './harness.mjs';

async function bringIn(page, button, name, bytes) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click(button)]);
  await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
  if (button === '#import-scores') {
    // A table replaces the kept one only once the player says so.
    const box = await page.waitForSelector('.dialog.message');
    await box.$eval('button[data-answer="6"]', b => b.click());
  }
  await page.waitForFunction(() => !document.getElementById('notice').hidden);
  await page.click('#notice-close');
}

async function choose(page, title, command) {
  await page.click(`.menu-title >> text=${title}`);
  await page.click(`.menu-popup .menu-item[data-command="${command}"]`);
}

// Ten entries, lowest first, scores 100..1000 named A..J.
function tenScores() {
  const table = new Uint8Array(540);
  for (let k = 0; k < 10; ++k) {
    const score = 100 * (k + 1);
    table[54 * k] = score & 0xff;
    table[54 * k + 1] = score >> 8;
    table[54 * k + 2] = 65 + k;
  }
  return table;
}

test('a returning player\'s replay plays headless from the kept table and stored world', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await closeAboutBox(page);
    await bringIn(page, '#import-scores', 'COILRUN.HI', tenScores());
    await bringIn(page, '#import-world', 'blocks.wld', new Uint8Array(1363).fill(10));
    await page.reload();
    await closeAboutBox(page);

    await choose(page, 'Custom', 20);
    await choose(page, 'Custom', 22);
    const box = await page.waitForSelector('.dialog.message');
    await box.$eval('button[data-answer="7"]', b => b.click());  // Save modified world? No
    const load = await waitForDialog(page, 'DL_LOADWORLD');
    await load.$eval('select', list => { list.value = 'blocks.wld'; });
    await load.$eval('option[value="blocks.wld"]',
      option => option.dispatchEvent(new MouseEvent('dblclick', { bubbles: true })));
    await page.waitForSelector('.dialog', { state: 'detached' });
    await page.waitForTimeout(300);

    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-replay')]);
    const replay = readFileSync(await download.path(), 'utf8');
    assert.match(replay, /^# coilrun replay 2\n/);
    assert.match(replay, /\n@0 records file \/COILRUN\.HI [A-Za-z0-9+/=]+\n/);
    assert.match(replay, /\n@\d+ records file \/blocks\.wld [A-Za-z0-9+/=]+\n/);
    const end = JSON.parse(replay.match(/\n# end (\{.*\})\n$/)[1]);
    assert.deepEqual(end.highScores[9], { score: 1000, name: 'J', quote: '' });
    assert.equal(end.board[1], `15${'0a'.repeat(45)}15`);

    const { trace, files } = runDesktopHeadless(`${replay}dump\n`);
    assert.deepEqual(JSON.parse(trace[trace.length - 1]), end);
    assert.deepEqual(files, []);
    assert.deepEqual(game.problems, []);

    // Watched in a page of a first visit: it loads the carried world, and the page's own
    // records stay as they were.
    const fresh = await openGame();
    const kept = () => fresh.page.evaluate(
      () => [...window.Coilrun.storage.records].map(([name, bytes]) => [name, [...bytes]]));
    try {
      await closeAboutBox(fresh.page);
      const before = await kept();
      const [chooser] = await Promise.all([fresh.page.waitForEvent('filechooser'),
                                           fresh.page.click('#watch-replay')]);
      await Promise.all([fresh.page.waitForEvent('load'),
        chooser.setFiles({ name: 'replay.txt', mimeType: 'text/plain', buffer: Buffer.from(replay) })]);
      await closeAboutBox(fresh.page);
      await fresh.page.waitForFunction(() => {
        const box = document.getElementById('notice');
        return !box.hidden && /replay has ended/.test(box.textContent);
      }, null, { timeout: 30000 });
      assert.deepEqual(await cellPixels(fresh.page, 5, 5), await tilePixels(fresh.page, 10));
      assert.deepEqual(await kept(), before);
      assert.deepEqual(fresh.problems, []);
    } finally {
      await fresh.done();
    }
  } finally {
    await game.done();
  }
});
