// The page on a phone, upright and lying: everything on screen with no sideways scrolling,
// crisp game pixels, and a game started, steered and played to a kill by touch alone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { closeAboutBox, openGame, phones, screenDigest } from './harness.mjs';

const kEmpty = 0;
const kBlock = 10;
const kPlayerRight = 6;

// The cell the player stands on, found on the screen by its four pictures.
function playerCell(page) {
  return page.evaluate(() => {
    const screen = window.Coilrun.screen;
    const pictures = [5, 6, 7, 8].map(code => screen.tile(code).getContext('2d').getImageData(0, 0, 12, 12).data);
    const board = document.getElementById('screen').getContext('2d').getImageData(0, 0, 552, 356).data;
    for (let column = 1; column <= 45; ++column) {
      for (let row = 1; row <= 27; ++row) {
        const [x0, y0] = [12 * column - 6, 12 * row + 14];
        const same = picture => {
          for (let y = 0; y < 12; ++y) {
            for (let x = 0; x < 12; ++x) {
              const at = 4 * ((y0 + y) * 552 + x0 + x);
              const from = 4 * (y * 12 + x);
              for (let k = 0; k < 3; ++k) if (board[at + k] !== picture[from + k]) return false;
            }
          }
          return true;
        };
        if (pictures.some(same)) return [column, row];
      }
    }
    return null;
  });
}

function cellIs(page, [column, row], code) {
  return page.evaluate(([column, row, code]) => {
    const tile = window.Coilrun.screen.tile(code).getContext('2d').getImageData(0, 0, 12, 12).data;
    const cell = document.getElementById('screen').getContext('2d')
      .getImageData(12 * column - 6, 12 * row + 14, 12, 12).data;
    return cell.every((v, k) => v === tile[k]);
  }, [column, row, code]);
}

// Where cell (column, row) is on the page, in CSS pixels.
function cellOnPage(page, column, row) {
  return page.evaluate(([column, row]) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    const scale = box.width / 552;
    return [box.left + (12 * column) * scale, box.top + (12 * row + 20) * scale];
  }, [column, row]);
}

// A finger on the page: put down at `from`, moved in steps to `to`, held there `holdMs`,
// and lifted.
async function swipe(cdp, from, to, holdMs = 0) {
  const point = ([x, y]) => [{ x, y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let step = 1; step <= 4; ++step) {
    const at = from.map((v, k) => v + (to[k] - v) * step / 4);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(at) });
  }
  if (holdMs) await new Promise(wait => setTimeout(wait, holdMs));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function feed(page, lines) {
  for (const line of lines) {
    assert.equal(await page.evaluate(line => window.Coilrun.feed(line), line), '', line);
  }
}

async function waitForPlayer(page, cell) {
  await page.waitForFunction(async ([column, row]) => {
    const screen = window.Coilrun.screen;
    const board = document.getElementById('screen').getContext('2d');
    const here = board.getImageData(12 * column - 6, 12 * row + 14, 12, 12).data;
    return [5, 6, 7, 8].some(code => {
      const tile = screen.tile(code).getContext('2d').getImageData(0, 0, 12, 12).data;
      return here.every((v, k) => v === tile[k]);
    });
  }, cell, { timeout: 2000 }).catch(() => {});
  assert.deepEqual(await playerCell(page), cell);
}

// Every device pixel of the board on the page (the status bar lies under the Pause button)
// shows its game pixel, the same whole number of device pixels to each.
async function assertCrisp(page, expectedZoom) {
  const shot = await page.screenshot();
  const result = await page.evaluate(async png => {
    const image = await createImageBitmap(new Blob([Uint8Array.from(atob(png), c => c.charCodeAt(0))]));
    const copy = new OffscreenCanvas(image.width, image.height).getContext('2d');
    copy.drawImage(image, 0, 0);
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    // Layout works in fractions of a CSS pixel; the canvas is drawn snapped to device pixels.
    const [left, top] = [box.left, box.top].map(v => Math.round(v * devicePixelRatio));
    const zoom = box.width / 552 * devicePixelRatio;
    if (!Number.isInteger(zoom)) return { zoom };
    // What shows of it: on a narrow screen its side frames are cut off.
    const shownBox = document.getElementById('screen-box').getBoundingClientRect();
    const [from, to] = [shownBox.left, shownBox.right].map(v => Math.round(v * devicePixelRatio));
    const shown = copy.getImageData(from, top, to - from, 356 * zoom).data;
    const game = canvas.getContext('2d').getImageData(0, 0, 552, 356).data;
    let wrong = 0;
    for (let y = 26 * zoom; y < 356 * zoom; ++y) {
      for (let x = from; x < to; ++x) {
        const at = 4 * (y * (to - from) + x - from);
        const at2 = 4 * (Math.floor(y / zoom) * 552 + Math.floor((x - left) / zoom));
        if ([0, 1, 2].some(k => shown[at + k] !== game[at2 + k])) ++wrong;
      }
    }
    return { left, top, zoom, shown: (to - from) / zoom, wrong };
  }, shot.toString('base64'));
  assert.equal(result.zoom, expectedZoom, JSON.stringify(result));
  assert.ok(result.shown >= 540, JSON.stringify(result));
  assert.equal(result.wrong, 0, `the board is not crisp: ${JSON.stringify(result)}`);
}

for (const [orientation, device] of Object.entries(phones)) {
  const { width: w, height: h } = device.viewport;
  test(`a ${w} x ${h} phone (${orientation}): it fits, and touch alone plays a game to a kill`, async () => {
    const game = await openGame({ device });
    const { page, context } = game;
    const cdp = await context.newCDPSession(page);
    try {
      await closeAboutBox(page, { touch: true });

      // No sideways scrolling; the board, the menus and the controls all on screen (a narrow
      // one leaves out the board's side frames).
      const { width, height } = device.viewport;
      assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width);
      for (const selector of ['#menubar', '#screen-box', '#pause', '#touch-pause',
        '[aria-label="Up"]', '[aria-label="Down"]', '[aria-label="Left"]', '[aria-label="Right"]']) {
        const box = await page.$eval(selector, e => e.getBoundingClientRect().toJSON());
        assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height,
          `${selector} lies off the screen: ${JSON.stringify(box)}`);
      }

      // A new game by tap, the snakes frozen and no power-ups, so the player meets nothing.
      await page.tap('.menu-title >> text=Game');
      await page.tap('.menu-popup .menu-item[data-command="40"]');
      await page.waitForTimeout(500);
      await feed(page, ['set powerRocksOff 1', 'set timeWarpsOff 1', 'set passWallOff 1',
        'set state 10', 'set warpCounter 1']);
      assert.deepEqual(await playerCell(page), [23, 14]);
      // Three device pixels to a CSS pixel: two to a game pixel upright, three lying.
      await assertCrisp(page, orientation === 'landscape' ? 3 : 2);

      const at = async (column, row) => cellOnPage(page, column, row);
      const tile = 12 * (await page.$eval('#screen', e => e.getBoundingClientRect().width)) / 552;
      // Less than half a cell is no swipe.
      const [x, y] = await at(23, 20);
      await swipe(cdp, [x, y], [x, y - tile * 0.4]);
      await page.waitForTimeout(150);
      assert.deepEqual(await playerCell(page), [23, 14]);
      await swipe(cdp, [x, y], [x, y - tile]);
      await waitForPlayer(page, [23, 13]);
      // Two swipes inside 100 ms are two moves.
      await page.evaluate(([x, y, tile]) => new Promise(done => {
        const canvas = document.getElementById('screen');
        const finger = (type, dx) => canvas.dispatchEvent(new PointerEvent(type, {
          pointerId: 7, pointerType: 'touch', clientX: x + dx, clientY: y, bubbles: true, cancelable: true }));
        const flick = () => ['pointerdown', 'pointermove', 'pointerup'].forEach((type, k) => finger(type, k && tile));
        flick();
        setTimeout(() => { flick(); done(); }, 50);
      }), [x, y, tile]);
      await waitForPlayer(page, [25, 13]);
      // The pad.
      await page.tap('[aria-label="Left"]');
      await waitForPlayer(page, [24, 13]);
      await page.tap('[aria-label="Left"]');
      await waitForPlayer(page, [23, 13]);
      await page.tap('[aria-label="Down"]');
      await waitForPlayer(page, [23, 14]);
      await page.tap('[aria-label="Up"]');
      await waitForPlayer(page, [23, 13]);
      // A finger held after its swipe walks on as a held key does.
      await swipe(cdp, [x, y], [x - tile, y], 900);
      const walked = await playerCell(page);
      assert.equal(walked[1], 13);
      assert.ok(walked[0] <= 20, `a held finger walked only to ${walked}`);

      // A snake waits beyond the three blocks right of the player's start: the push crushes
      // its head.
      const snakes = await screenDigest(page, 382, 5, 40, 15);
      await feed(page, [`put ${walked[0]} 13 0`, 'player 23 14 6', 'put 23 14 6',
        'put 27 14 1', 'put 28 14 9', 'put 29 14 9', 'snake 0 0 3 -1 2 1 0',
        `trail 0 27 14 28 14 29 14${' -1'.repeat(38)}`, 'set warpCounter 1']);
      const [fx, fy] = await at(23, 20);
      await swipe(cdp, [fx, fy], [fx + tile, fy]);
      // Set-up lines draw nothing: the screen still shows the player where it walked to.
      await page.waitForTimeout(150);
      assert.ok(await cellIs(page, [24, 14], kPlayerRight));
      for (const cell of [[25, 14], [26, 14], [27, 14]]) assert.ok(await cellIs(page, cell, kBlock), `${cell}`);
      for (const cell of [[28, 14], [29, 14]]) assert.ok(await cellIs(page, cell, kEmpty), `${cell}`);
      assert.notEqual(await screenDigest(page, 382, 5, 40, 15), snakes, 'the snakes counter stood still');

      // Pause by touch, and the game keeps its hands off while paused.
      await page.tap('#touch-pause');
      assert.equal(await page.textContent('#touch-pause'), 'Resume');
      assert.equal(await page.textContent('#pause'), 'Resume');
      assert.deepEqual(game.problems, []);
    } finally {
      await game.done();
    }
  });
}

test('in paint mode a tap paints a cell and a drag every cell it passes', async () => {
  const game = await openGame({ device: phones.portrait });
  const { page, context } = game;
  const cdp = await context.newCDPSession(page);
  try {
    await closeAboutBox(page, { touch: true });
    await page.tap('.menu-title >> text=Custom');
    await page.tap('.menu-popup .menu-item[data-command="20"]');
    await page.waitForFunction(() => window.Coilrun.state.cursor === 'paint');
    const middle = async (column, row) => {
      const [x, y] = await cellOnPage(page, column, row);
      const half = 6 * (await page.$eval('#screen', e => e.getBoundingClientRect().width)) / 552;
      return [x - half, y + half];
    };
    await page.touchscreen.tap(...await middle(3, 3));
    await swipe(cdp, await middle(5, 8), await middle(12, 8));
    await page.waitForTimeout(200);
    assert.ok(await cellIs(page, [3, 3], kBlock));
    for (let column = 5; column <= 12; ++column) assert.ok(await cellIs(page, [column, 8], kBlock), `${column}`);
    assert.ok(await cellIs(page, [13, 8], kEmpty));
    assert.ok(await cellIs(page, [4, 3], kEmpty));
    assert.deepEqual(game.problems, []);
  } finally {
    await game.done();
  }
});
