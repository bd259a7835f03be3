// Bad input gets a clear message in the page and the game plays on: a file that is no world,
// one that is no replay, and a browser that keeps no records.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { closeAboutBox, openGame } from './harness.mjs';

async function bringIn(page, button, name, bytes) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click(button)]);
  await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
}

const notice = page => page.waitForFunction(() => {
  const box = document.getElementById('notice');
  return !box.hidden && box.textContent;
}).then(text => text.jsonValue());

test('files that are no world and no high-score table are refused with a message', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await closeAboutBox(page);
    await bringIn(page, '#import-world', 'notes.txt', 'hello');
    assert.match(await notice(page), /notes\.txt is not a Coilrun world: a world file holds 1363 bytes, this one 5/);
    await page.click('#notice-close');
    await bringIn(page, '#import-scores', 'COILRUN.HI', new Uint8Array(100));
    assert.match(await notice(page), /COILRUN\.HI is not a Coilrun high-score file: it holds 100 bytes/);
    await page.click('#notice-close');
    await bringIn(page, '#import-world', 'sub/dir/walls.wld', new Uint8Array(1363).fill(21));
    assert.match(await notice(page), /walls\.wld is among your worlds/);
    assert.ok(await page.evaluate(() => window.Coilrun.storage.records.has('/walls.wld')));
    // A name already taken, the high-score table's too, is not written over.
    await page.click('#notice-close');
    await bringIn(page, '#import-world', 'COILRUN.HI', new Uint8Array(1363).fill(21));
    assert.match(await notice(page), /COILRUN\.HI \(2\) is among your worlds/);
    assert.equal(await page.evaluate(() => window.Coilrun.storage.records.get('/COILRUN.HI').length), 540);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('a file that is no replay is named as such, and a new game starts', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await closeAboutBox(page);
    await bringIn(page, '#watch-replay', 'game.txt', 'tick\njump around\n');
    await page.waitForEvent('load');
    await closeAboutBox(page);
    assert.match(await notice(page), /cannot be watched: line 1: not a Coilrun replay .*A new game starts instead/);
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('a browser that keeps no records says so, and the game plays on', async () => {
  const game = await openGame({ beforeLoad: () => { delete window.indexedDB; } });
  const { page } = game;
  try {
    await closeAboutBox(page);
    assert.match(await notice(page), /keeps no records for the page/);
    await page.keyboard.press('ArrowRight');
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});
