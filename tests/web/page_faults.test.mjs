// Faults the page once had: dialog frames that swallowed clicks, buttons that kept the arrow
// keys, a high-score import that took anything, ?scale= unchecked, texts the game cannot
// keep, help over the board and the high-score table among the worlds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { cellPixels, closeAboutBox, openGame, phones, runDesktopHeadless, sourceDir, tilePixels, waitForDialog } from './harness.mjs';

const kPlayerRight = 6;

async function choose(page, title, command) {
  await page.click(`.menu-title >> text=${title}`);
  await page.click(`.menu-popup .menu-item[data-command="${command}"]`);
}

async function answer(page, text, button) {
  const box = await page.waitForSelector('.dialog.message');
  assert.equal(await box.$eval('.text span', e => e.textContent), text);
  await box.$eval(`button[data-answer="${button}"]`, b => b.click());
  await page.waitForSelector('.dialog.message', { state: 'detached' });
}

// The notice shown, once it is another than `shown` (one still up from before).
const notice = (page, shown = '') => page.waitForFunction(shown => {
  const box = document.getElementById('notice');
  const text = document.getElementById('notice-text').textContent;
  return !box.hidden && text !== shown && text;
}, shown).then(text => text.jsonValue());

async function bringIn(page, name, bytes) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#import-scores')]);
  await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
}

const storedTable = page => page.evaluate(() => [...window.Coilrun.storage.records.get('/COILRUN.HI')]);

// Where the middle of control `id` of the open dialog is on the page.
const middleOf = (page, id) => page.$eval(`.dialog [data-control="${id}"]`, e => {
  const box = e.getBoundingClientRect();
  return [box.left + box.width / 2, box.top + box.height / 2];
});

test('the name entry takes clicks on its fields and on its face, and only Latin-1 letters', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await closeAboutBox(page);
    // Paused first (state 2), so that no tick of the clocks starts a new game between the lines.
    for (const line of ['set state 2', 'set score 120', 'set lives 0', 'set state 6']) {
      assert.equal(await page.evaluate(line => window.Coilrun.feed(line), line), '');
    }
    await answer(page, 'Game Over, You got 120 points!', 1);
    const entry = await waitForDialog(page, 'DL_EDITSCORE');
    // Both fields lie inside frames drawn over them; a click reaches the field.
    await page.mouse.click(...await middleOf(page, 851));
    await page.keyboard.type('Hiss');
    await page.mouse.click(...await middleOf(page, 850));
    await page.keyboard.type('Zoë');
    // Letters Latin-1 cannot hold are refused as typed and pasted.
    await page.keyboard.type('名');
    await page.keyboard.insertText('前 x');
    assert.equal(await entry.$eval('[data-control="850"]', e => e.value), 'Zoë');
    // A click on the dialog's face leaves the focus in the field.
    const face = await entry.$eval('[data-control="203"]', e => {
      const box = e.getBoundingClientRect();
      return [box.left + 2, box.top + 2];
    });
    await page.mouse.click(...face);
    await page.keyboard.type('!');
    await page.keyboard.press('Enter');
    const list = await waitForDialog(page, 'DL_HIGHSCORES');
    assert.deepEqual(await Promise.all([801, 1001].map(id => list.$eval(`[data-control="${id}"]`, e => e.textContent))),
      ['Zoë!', 'Hiss']);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('after a button below the game the arrow keys steer the player again', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await closeAboutBox(page);
    await page.waitForTimeout(400);
    await Promise.all([page.waitForEvent('download'), page.click('#save-replay')]);
    await page.keyboard.press('ArrowRight');
    await page.waitForTimeout(100);
    assert.deepEqual(await cellPixels(page, 24, 14), await tilePixels(page, kPlayerRight));
  } finally {
    await game.done();
  }
});

test('an imported table is checked, asked for, and the one it replaced can come back', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await closeAboutBox(page);
    const empty = await storedTable(page);
    // 540 random bytes are no table.
    let seed = 7;
    const random = Array.from({ length: 540 }, () => (seed = (seed * 1103515245 + 12345) >>> 0) >>> 24);
    await bringIn(page, 'noise.HI', random);
    const refused = await notice(page);
    assert.match(refused, /^noise\.HI is not a Coilrun high-score file: its place \d+ has the score -?\d+|is no text|best first/);
    assert.deepEqual(await storedTable(page), empty);

    const table = runDesktopHeadless(readFileSync(join(sourceDir, 'tests/replays/3-game-over.txt'))).table;
    await bringIn(page, 'friend.HI', table);
    await answer(page, 'Replace the high scores kept here with those of friend.HI?', 7);
    assert.deepEqual(await storedTable(page), empty);
    await bringIn(page, 'friend.HI', table);
    await answer(page, 'Replace the high scores kept here with those of friend.HI?', 6);
    assert.equal(await notice(page, refused), 'The high scores of friend.HI are now this page\'s.');
    assert.deepEqual(await storedTable(page), [...table]);

    await page.click('#notice-action');
    await answer(page, 'Replace the high scores kept here with those of COILRUN.HI (before the import)?', 6);
    await page.waitForFunction(() => document.getElementById('notice-text').textContent.includes('before the import'));
    assert.deepEqual(await storedTable(page), empty);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('?scale= takes whole numbers that fit, and says what it did with any other', async () => {
  const cases = [
    ['-2', /^\?scale= takes a whole number 1\.\.8, not '-2'/, 1],
    ['1.5', /^\?scale= takes a whole number 1\.\.8, not '1\.5'/, 1],
    ['40', /^\?scale= takes a whole number 1\.\.8, not '40'/, 1],
    ['3', /^\?scale=3 does not fit the window \(1280 x 800\): using 1\.$/, 1],
    ['1', null, 1],
  ];
  const game = await openGame({ device: { viewport: { width: 1280, height: 800 } } });
  const { page } = game;
  try {
    for (const [asked, message, scale] of cases) {
      await page.goto(`${game.site.url}?scale=${asked}`);
      const about = await waitForDialog(page, 'DL_ABOUT');
      assert.equal(Number(await page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--scale'))), scale, asked);
      const shown = await page.evaluate(() => !document.getElementById('notice').hidden && document.getElementById('notice-text').textContent);
      if (message) assert.match(shown, message);
      else assert.equal(shown, false);
      // The About box's OK is within reach.
      const ok = await about.$eval('button', e => e.getBoundingClientRect().toJSON());
      assert.ok(ok.bottom <= 800 && ok.right <= 1280, `${asked}: ${JSON.stringify(ok)}`);
    }
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('help lies beside or below the board, and where it cannot, the game pauses under it', async () => {
  for (const [device, covers] of [[null, false], [phones.portrait, false], [phones.landscape, true]]) {
    const game = await openGame({ device });
    const { page } = game;
    try {
      await waitForDialog(page, 'DL_ABOUT');
      await page.click('.dialog[data-template="DL_ABOUT"] button');
      await page.waitForFunction(() => window.Coilrun.screen.painted);
      await choose(page, 'Help', 32);
      await page.waitForSelector('#help-panel:not([hidden])');
      const [help, board] = await Promise.all(['#help-panel', '#screen'].map(s => page.$eval(s, e => e.getBoundingClientRect().toJSON())));
      const overlap = Math.max(0, Math.min(help.right, board.right) - Math.max(help.left, board.left)) *
        Math.max(0, Math.min(help.bottom, board.bottom) - Math.max(help.top, board.top));
      assert.equal(overlap > 0, covers, JSON.stringify({ help, board }));
      assert.ok(help.width >= 280 && help.height >= 200, JSON.stringify(help));
      await page.waitForFunction(covers => document.getElementById('pause').textContent === (covers ? 'Resume' : 'Pause'), covers);
      assert.deepEqual(game.problems, []);
    } finally {
      await game.done();
    }
  }
});

test('the Load dialog lists the worlds and not the high-score table', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await closeAboutBox(page);
    await choose(page, 'Custom', 20);
    await choose(page, 'Custom', 21);
    await waitForDialog(page, 'DL_SAVEWORLD');
    await page.keyboard.type('ring');
    await page.keyboard.press('Enter');
    await page.waitForSelector('.dialog', { state: 'detached' });
    await choose(page, 'Custom', 22);
    const load = await waitForDialog(page, 'DL_LOADWORLD');
    assert.deepEqual(await load.$$eval('option', options => options.map(o => o.textContent)), ['ring']);
    assert.ok(await page.evaluate(() => window.Coilrun.storage.records.has('/COILRUN.HI')));
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});
