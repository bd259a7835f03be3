// The menu bar from the keyboard, its checks and greys from the shell's menu state, and the
// help pages beside the game.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { closeAboutBox, openGame } from './harness.mjs';

let game;
before(async () => {
  game = await openGame();
  await closeAboutBox(game.page);
});
after(async () => { await game.done(); });

const popupItems = page => page.$$eval('.menu-popup .menu-item', rows => rows.map(row => ({
  text: row.textContent.replace('✓', ''),
  checked: row.getAttribute('aria-checked') === 'true',
  greyed: row.classList.contains('greyed'),
})));

test('Alt and a mnemonic open a menu, which shows the checks and greys of the game', async () => {
  const { page } = game;
  await page.keyboard.press('Alt+c');
  const custom = await popupItems(page);
  assert.deepEqual(custom.map(item => item.text),
    ['Paint Mode', 'Clear', 'Grid', 'Paint Item▸', 'Save...', 'Load...', 'Play']);
  assert.deepEqual(custom.filter(item => item.greyed).map(item => item.text),
    ['Clear', 'Grid', 'Save...', 'Load...', 'Play']);
  await page.keyboard.press('ArrowRight');  // on to the next menu, Help
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  assert.equal(await page.$('.menu-popup'), null);
  // A mnemonic inside the menu chooses the item: Options, Sound off.
  await page.keyboard.press('Alt+o');
  await page.keyboard.press('s');
  assert.equal(await page.$('.menu-popup'), null);
  await page.keyboard.press('Alt+o');
  const options = await popupItems(page);
  assert.deepEqual(options.map(item => [item.text, item.checked]),
    [['PowerRocks', true], ['Time Warps', true], ['Pass Wall', true], ['Sound', false]]);
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
});

test('a Help item opens its page beside the game', async () => {
  const { page } = game;
  await page.click('.menu-title >> text=Help');
  await page.click('.menu-popup .menu-item[data-command="32"]');
  await page.waitForSelector('#help-panel:not([hidden])');
  const frame = page.frame({ url: /help\/scoring\.html$/ }) ||
    await page.waitForEvent('framenavigated', f => /scoring\.html$/.test(f.url()));
  await frame.waitForLoadState();
  assert.match(await frame.textContent('h1'), /Scoring/);
  await page.click('#help-close');
  assert.equal(await page.isVisible('#help-panel'), false);
  assert.deepEqual(game.problems, []);
});
