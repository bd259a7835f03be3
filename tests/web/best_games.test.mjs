// Each game that enters the high-score table keeps its replay among the page's records, and
// Best games… opens it in the theatre.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { closeAboutBox, openGame, waitForDialog } from './harness.mjs';

test('a game entering the table is kept as a best game, listed and watched', async () => {
  // The replay a reload is to watch, as the page finds it.
  const game = await openGame({ beforeLoad: () => { window.pendingAtLoad = sessionStorage.getItem('coilrun-replay'); } });
  const { page } = game;
  try {
    await closeAboutBox(page);
    await page.click('#best-games');
    await page.waitForFunction(() => /No best game is kept yet/.test(document.getElementById('notice').textContent));
    // Paused first (state 2), so that no tick of the clocks starts a new game between the lines.
    for (const line of ['set state 2', 'set score 120', 'set lives 0', 'set state 6']) {
      assert.equal(await page.evaluate(line => window.Coilrun.feed(line), line), '');
    }
    const box = await page.waitForSelector('.dialog.message');
    await box.$eval('button[data-answer="1"]', b => b.click());
    await waitForDialog(page, 'DL_EDITSCORE');
    await page.keyboard.type('Hiss');
    await page.keyboard.press('Enter');
    const list = await waitForDialog(page, 'DL_HIGHSCORES');
    await list.$$eval('button', buttons => buttons.find(b => b.textContent.trim() === 'OK').click());
    await page.waitForSelector('.dialog[data-template="DL_HIGHSCORES"]', { state: 'detached' });
    // Another game? Yes, so that the page goes on.
    const again = await page.waitForSelector('.dialog.message');
    await again.$eval('button[data-answer="6"]', b => b.click());
    await page.waitForSelector('.dialog.message', { state: 'detached' });

    const kept = await page.evaluate(() => window.Coilrun.storage.bestGames());
    assert.equal(kept.length, 1);
    assert.match(kept[0], /^\/best-games\/\d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d, 120 points\.txt$/);
    const replay = await page.evaluate(name => new TextDecoder().decode(window.Coilrun.storage.records.get(name)), kept[0]);
    assert.match(replay, /^# coilrun replay 2\n/);

    assert.deepEqual(await page.evaluate(() => window.Coilrun.storage.worldNames()), []);

    await page.click('#best-games');
    const row = await page.waitForSelector('.menu-popup .menu-item');
    assert.equal(await row.textContent(), kept[0].slice('/best-games/'.length));
    await Promise.all([page.waitForEvent('load'), row.click()]);
    assert.equal(await page.evaluate(() => window.pendingAtLoad), replay);
    // The game over came from lines fed to the page, which no recording holds: the theatre
    // plays the kept steps up to the first that finds no window to act on.
    await closeAboutBox(page);
    await page.waitForFunction(() => /The replay stops at line \d+: answer while no dialog/.test(document.getElementById('notice').textContent));
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});
