// The game's own 552 x 356 screen on a canvas of the same size; CSS scales it by a whole
// number with no smoothing. Positions are the game's fixed client pixels.
import { picture } from './pictures.js';

const kTileCodes = 34;
const kLifeIconX = [22, 39, 56];
const kPlayerRight = 6;
// The status bar's value boxes: x, y, width, height and text colour.
const kValueBoxes = [
  [138, 5, 78, 15, '#ff0000'],
  [279, 5, 32, 15, '#ffffff'],
  [382, 5, 40, 15, '#ffffff'],
];

export class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { willReadFrequently: true });
    this.context.imageSmoothingEnabled = false;
    this.context.fillStyle = '#000000';
    this.context.fillRect(0, 0, 552, 356);
    this.textCanvas = document.createElement('canvas');
    this.painted = false;
  }

  tile(code) {
    return picture(code < kTileCodes ? `tile_${1000 + code}` : 'tile_unknown');
  }

  beginRepaint() {
    const c = this.context;
    c.fillStyle = '#000000';
    c.fillRect(0, 0, 552, 356);
    c.drawImage(picture('bm_statusbar'), 0, 0);
    c.drawImage(picture('bm_borderside'), 0, 26, 6, 324);
    c.drawImage(picture('bm_borderside'), 546, 26, 6, 324);
    c.drawImage(picture('bm_borderbottom'), 6, 350, 540, 6);
    c.drawImage(picture('bm_borderlcorner'), 0, 350);
    c.drawImage(picture('bm_borderrcorner'), 546, 350);
    if (!this.painted) {
      this.painted = true;
      window.dispatchEvent(new Event('coilrun-first-frame'));
    }
  }

  drawTile(column, row, code) {
    // The board's border ring lies under the frame and the status bar and is never drawn.
    if (column < 1 || column > 45 || row < 1 || row > 27) return;
    this.context.drawImage(this.tile(code), 12 * column - 6, 12 * row + 14);
  }

  drawStatusBar(lives, score, world, snakes) {
    const c = this.context;
    kLifeIconX.forEach((x, k) => c.drawImage(this.tile(k + 1 < lives ? kPlayerRight : 0), x, 7));
    [score, world, snakes].forEach((value, k) => {
      const [x, y, width, height, colour] = kValueBoxes[k];
      c.fillStyle = '#000000';
      c.fillRect(x, y, width, height);
      c.drawImage(this.solidText(String(value), width, height, colour), x, y);
    });
  }

  // The number in whole pixels only, so it stays as crisp as the tiles at every scale.
  solidText(text, width, height, colour) {
    const canvas = this.textCanvas;
    canvas.width = width;
    canvas.height = height;
    const c = canvas.getContext('2d', { willReadFrequently: true });
    c.font = 'bold 13px "DejaVu Sans", Arial, sans-serif';
    c.textAlign = 'center';
    c.textBaseline = 'middle';
    c.fillStyle = '#ffffff';
    c.fillText(text, width / 2, height / 2 + 1);
    const image = c.getImageData(0, 0, width, height);
    const [r, g, b] = [1, 3, 5].map(at => parseInt(colour.slice(at, at + 2), 16));
    for (let at = 0; at < image.data.length; at += 4) {
      const on = image.data[at + 3] >= 128;
      image.data[at] = on ? r : 0;
      image.data[at + 1] = on ? g : 0;
      image.data[at + 2] = on ? b : 0;
      image.data[at + 3] = 255;
    }
    c.putImageData(image, 0, 0);
    return canvas;
  }

  drawGrid() {
    const c = this.context;
    c.fillStyle = '#ffffff';
    for (let y = 38; y <= 338; y += 12) c.fillRect(6, y, 540, 1);
    for (let x = 18; x <= 534; x += 12) c.fillRect(x, 26, 1, 324);
  }
}
