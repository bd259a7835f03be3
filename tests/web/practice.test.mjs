// A practice game rewinds while Backspace is held: what came after the point it was let go at
// is gone from the session, its saved replay included. Its high scores are never stored.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { closeAboutBox, openGame, waitForDialog } from './harness.mjs';

async function saved(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-replay')]);
  return readFileSync(await download.path(), 'utf8');
}

test('held Backspace rewinds a practice game past the moves made, and they are gone', async () => {
  const game = await openGame({ query: '&practice=1' });
  const { page } = game;
  try {
    await closeAboutBox(page);
    assert.equal(await page.getAttribute('#practice', 'aria-pressed'), 'true');
    await page.waitForTimeout(300);
    await page.keyboard.press('ArrowRight');
    await page.waitForTimeout(600);
    assert.match(await saved(page), /\n@\d+ key right\n/);
    // Held 1.5 s at twice real time goes back past the start, where the rewind stops.
    await page.keyboard.down('Backspace');
    await page.waitForTimeout(1500);
    await page.keyboard.up('Backspace');
    await page.waitForTimeout(300);
    const kept = await saved(page);
    assert.doesNotMatch(kept, /key right/);
    assert.match(kept, /^# coilrun replay 2\n/);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('a practice game\'s high score shows in its table but is never stored', async () => {
  const game = await openGame({ query: '&practice=1' });
  const { page } = game;
  try {
    await closeAboutBox(page);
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
    assert.equal(await list.$eval('[data-control="801"]', e => e.textContent), 'Hiss');
    await page.waitForTimeout(300);
    assert.deepEqual(await page.evaluate(() => [...window.Coilrun.storage.records.keys()]), []);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('the Practice switch starts the page afresh in practice and out of it', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await closeAboutBox(page);
    assert.equal(await page.getAttribute('#practice', 'aria-pressed'), 'false');
    await Promise.all([page.waitForEvent('load'), page.click('#practice')]);
    assert.match(page.url(), /[?&]practice=1/);
    assert.equal(await page.evaluate(() => window.Coilrun.practice), true);
    await closeAboutBox(page);
    await Promise.all([page.waitForEvent('load'), page.click('#practice')]);
    assert.doesNotMatch(page.url(), /practice=/);
    assert.equal(await page.evaluate(() => window.Coilrun.practice), false);
  } finally {
    await game.done();
  }
});
