// Records in the browser: the high-score table entered at a game over survives a reload and
// exports as the desktop's file; a painted world is saved, survives a reload and loads back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { cellPixels, closeAboutBox, openGame, runDesktopHeadless, sourceDir, tilePixels, waitForDialog } from './harness.mjs';

const kPushBlock = 10;

async function choose(page, title, command) {
  await page.click(`.menu-title >> text=${title}`);
  await page.click(`.menu-popup .menu-item[data-command="${command}"]`);
}

// The score, name and quote of the list's first row.
function topRow(list) {
  return Promise.all([901, 801, 1001].map(id => list.$eval(`[data-control="${id}"]`, e => e.textContent)));
}

async function answer(page, text, button) {
  const box = await page.waitForSelector('.dialog.message');
  assert.equal(await box.$eval('.text span', e => e.textContent), text);
  await box.$eval(`button[data-answer="${button}"]`, b => b.click());
  await page.waitForSelector('.dialog.message', { state: 'detached' });
}

// A game over with 120 points, past its message box: the new-score dialog, open.
async function scoreEntry(page) {
  await closeAboutBox(page);
  // Paused first (state 2), so that no tick of the clocks starts a new game between the lines.
  for (const line of ['set state 2', 'set score 120', 'set lives 0', 'set state 6']) {
    assert.equal(await page.evaluate(line => window.Coilrun.feed(line), line), '');
  }
  await answer(page, 'Game Over, You got 120 points!', 1);
  return waitForDialog(page, 'DL_EDITSCORE');
}

test('the name field takes what its width shows: fewer wide letters than narrow ones, a paste cut', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    const entry = await scoreEntry(page);
    const name = await entry.$('[data-control="850"]');
    const shown = () => name.evaluate(e => ({ value: e.value, fits: e.scrollWidth <= e.clientWidth }));
    await page.keyboard.type('W'.repeat(30));
    const wide = await shown();
    assert.match(wide.value, /^W+$/);
    assert.ok(wide.value.length > 0 && wide.value.length < 19, wide.value);
    assert.equal(wide.fits, true);
    await name.evaluate(e => { e.value = ''; });
    await page.keyboard.type('i'.repeat(30));
    assert.deepEqual(await shown(), { value: 'i'.repeat(19), fits: true }, 'the limit stops narrow letters');
    await name.evaluate(e => { e.value = 'W'; e.setSelectionRange(0, 0); });
    await page.keyboard.insertText('W'.repeat(30));
    assert.deepEqual(await shown(), { value: wide.value, fits: true }, 'a paste keeps what fits');
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('a high score entered at a game over is kept across a reload, byte for byte the desktop file', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    const entry = await scoreEntry(page);
    assert.equal(await entry.$eval('[data-control="850"]', e => e === document.activeElement), true);
    await page.keyboard.type('Ada');
    await page.keyboard.press('Tab');
    await page.keyboard.type('Snakes beware');
    await page.keyboard.press('Enter');
    const list = await waitForDialog(page, 'DL_HIGHSCORES');
    assert.deepEqual(await topRow(list), ['120', 'Ada', 'Snakes beware']);
    await list.$eval('button[data-control="1"]', b => b.click());
    await answer(page, 'New Game?', 6);

    await page.reload();
    await closeAboutBox(page);
    await choose(page, 'Game', 42);
    const kept = await waitForDialog(page, 'DL_HIGHSCORES');
    assert.deepEqual(await topRow(kept), ['120', 'Ada', 'Snakes beware']);
    await kept.$eval('button[data-control="1"]', b => b.click());

    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export-scores')]);
    assert.equal(download.suggestedFilename(), 'COILRUN.HI');
    const exported = readFileSync(await download.path());
    const desktop = runDesktopHeadless(readFileSync(join(sourceDir, 'tests/replays/3-game-over.txt'))).table;
    assert.equal(exported.length, 540);
    assert.deepEqual(exported, desktop);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

// As in the window: Enter presses the button that has the focus, so Tab to No and Enter
// keeps the table; Enter on the first button, Yes, clears it. The list opens on OK, so that
// the Enter that closes it cannot ask to clear it.
test('Enter in a box answers with the focused button: No keeps the high scores', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await scoreEntry(page);
    await page.keyboard.type('Ada');
    await page.keyboard.press('Enter');
    const list = await waitForDialog(page, 'DL_HIGHSCORES');
    assert.equal(await list.$eval('button[data-control="1"]', b => b === document.activeElement), true);
    for (const [keys, kept] of [[['Tab', 'Enter'], '120'], [['Enter'], '0']]) {
      await list.$eval('button[data-control="800"]', b => b.click());
      const box = await page.waitForSelector('.dialog.message');
      assert.equal(await box.$eval('.text span', e => e.textContent), 'Are you sure you want to clear all high scores!');
      for (const key of keys) await page.keyboard.press(key);
      await page.waitForSelector('.dialog.message', { state: 'detached' });
      assert.equal((await topRow(list))[0], kept, keys.join(' then '));
    }
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('cells painted by clicking are saved, survive a reload and load back', async () => {
  const game = await openGame();
  const { page } = game;
  const cells = [[5, 5], [6, 5], [7, 6]];
  try {
    await closeAboutBox(page);
    await choose(page, 'Custom', 20);
    for (const [column, row] of cells) {
      await page.mouse.click(...await page.evaluate(([c, r]) => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return [box.left + 12 * c, box.top + 12 * r + 20];
      }, [column, row]));
    }
    for (const [column, row] of cells) {
      assert.deepEqual(await cellPixels(page, column, row), await tilePixels(page, kPushBlock));
    }
    await choose(page, 'Custom', 21);
    await waitForDialog(page, 'DL_SAVEWORLD');
    await page.keyboard.type('three blocks');
    await page.keyboard.press('Enter');
    await page.waitForSelector('.dialog', { state: 'detached' });

    await page.reload();
    await closeAboutBox(page);
    await choose(page, 'Custom', 20);
    assert.notDeepEqual(await cellPixels(page, 5, 5), await tilePixels(page, kPushBlock));
    await choose(page, 'Custom', 22);
    // A fresh run's painting counts as unsaved: the game asks first.
    await answer(page, 'Save modified world?', 7);
    const load = await waitForDialog(page, 'DL_LOADWORLD');
    await load.$eval('select', list => { list.value = 'three blocks'; });
    await load.$eval('option[value="three blocks"]', option => option.dispatchEvent(new MouseEvent('dblclick', { bubbles: true })));
    await page.waitForSelector('.dialog', { state: 'detached' });
    await page.waitForTimeout(200);
    for (const [column, row] of cells) {
      assert.deepEqual(await cellPixels(page, column, row), await tilePixels(page, kPushBlock));
    }
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});
