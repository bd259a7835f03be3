// Share links: made in one browser, opened in a fresh one with nothing stored, a world link
// opens the same world and a replay link plays the same game to the same end, leaving the
// scores kept there alone; a damaged link says so and the game starts as usual.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cellPixels, closeAboutBox, openGame, screenDigest, tilePixels, waitForDialog } from './harness.mjs';

const kPushBlock = 10;

const sharedLink = async page => (await page.waitForSelector('#share-box input')).inputValue();
const noticeText = page => page.waitForFunction(() => {
  const box = document.getElementById('notice');
  return !box.hidden && box.textContent;
}).then(text => text.jsonValue());
const keptRecords = page => page.evaluate(() => [...window.Coilrun.storage.records.keys()].sort());
const keptTable = page => page.evaluate(() => {
  const table = window.Coilrun.storage.records.get('/COILRUN.HI');
  return table ? [...table] : null;
});

// A fresh browser with nothing stored but what its first start keeps (the table, as it is
// then: `table`), at `link`.
async function openLink(link) {
  const fresh = await openGame();
  await waitForDialog(fresh.page, 'DL_ABOUT');
  await fresh.page.waitForTimeout(300);
  fresh.table = await keptTable(fresh.page);
  await fresh.page.goto(link);
  return fresh;
}

test('a replay link plays the same game to the same end in a fresh browser', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await closeAboutBox(page);
    await page.waitForTimeout(400);
    for (const key of ['ArrowLeft', 'ArrowLeft', 'ArrowUp', 'ArrowRight']) {
      await page.keyboard.press(key);
      await page.waitForTimeout(250);
    }
    await page.click('#pause');
    await page.waitForTimeout(300);
    const end = await screenDigest(page, 0, 0, 552, 356);
    await page.click('#share-replay');
    const link = await sharedLink(page);
    assert.match(link, /\/#replay=[A-Za-z0-9_-]+$/);

    const fresh = await openLink(link);
    try {
      await closeAboutBox(fresh.page);
      await fresh.page.waitForFunction(() => /replay has ended/.test(document.getElementById('notice').textContent),
                                       null, { timeout: 30000 });
      assert.equal(await screenDigest(fresh.page, 0, 0, 552, 356), end);
      // The link is gone from the address, so a reload starts an ordinary game, and the
      // replay, played from the records it carries, kept nothing in the fresh browser.
      assert.equal(new URL(fresh.page.url()).hash, '');
      await fresh.page.reload();
      await waitForDialog(fresh.page, 'DL_ABOUT');
      assert.deepEqual(await keptRecords(fresh.page), fresh.table ? ['/COILRUN.HI'] : []);
      assert.deepEqual(await keptTable(fresh.page), fresh.table);
      assert.deepEqual(fresh.problems, []);
    } finally {
      await fresh.done();
    }
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});

test('a world link opens the same world in paint mode, the fresh browser\'s scores untouched', async () => {
  const game = await openGame();
  const { page } = game;
  try {
    await closeAboutBox(page);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#import-world')]);
    await chooser.setFiles({ name: 'blocks.wld', mimeType: 'application/octet-stream',
                             buffer: Buffer.from(new Uint8Array(1363).fill(kPushBlock)) });
    await noticeText(page);
    await page.click('#share-world');
    await page.click('.menu-popup .menu-item >> text=blocks.wld');
    const link = await sharedLink(page);
    assert.match(link, /\/#world=[A-Za-z0-9_-]+&name=blocks\.wld$/);

    const fresh = await openLink(link);
    try {
      await closeAboutBox(fresh.page);
      await fresh.page.waitForFunction(() => /from the link, is open in paint mode/.test(document.getElementById('notice').textContent),
                                       null, { timeout: 10000 });
      assert.deepEqual(await cellPixels(fresh.page, 5, 5), await tilePixels(fresh.page, kPushBlock));
      assert.deepEqual(await cellPixels(fresh.page, 40, 20), await tilePixels(fresh.page, kPushBlock));
      assert.equal(await fresh.page.evaluate(() => window.Coilrun.state.cursor), 'paint');
      // The world is kept among the fresh browser's worlds; its scores stay as they were.
      assert.ok((await keptRecords(fresh.page)).includes('/blocks.wld'));
      assert.deepEqual(await keptTable(fresh.page), fresh.table);
      assert.deepEqual(fresh.problems, []);
    } finally {
      await fresh.done();
    }
  } finally {
    await game.done();
  }
});

test('a damaged link says so, and the game starts as usual', async () => {
  for (const [fragment, said] of [
    ['#replay=not*base64', /damaged: its data cannot be unpacked \(it holds characters base64url has not\)/],
    ['#world=AAAA&name=x.wld', /damaged: its data cannot be unpacked/],
    // "hello", deflated: not a replay.
    ['#replay=y0jNyckHAA', /damaged: its replay is not one of Coilrun's shared replays/],
  ]) {
    const game = await openGame();
    const { page } = game;
    try {
      await page.goto(`${new URL(page.url()).origin}/?scale=1${fragment}`);
      assert.match(await noticeText(page), said, fragment);
      await closeAboutBox(page);
      assert.equal(await page.evaluate(() => window.Coilrun.state.cursor), 'play');
      assert.deepEqual(game.problems, []);
    } finally {
      await game.done();
    }
  }
});
