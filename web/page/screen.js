// The game's own screen on a canvas of its size; CSS scales it by a whole number with no
// smoothing. Where everything lies comes from the program's screen layout.
import { Constants } from './constants.js';
import { picture } from './pictures.js';

const kTileCodes = Constants.tileCodes;

export class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    // Opaque, so the page under it need not be drawn again with every frame.
    this.context = canvas.getContext('2d', { alpha: false, willReadFrequently: true });
    this.numbers = new Map();  // the pictures of the numbers shown so far, by text and box
    this.layout = null;
    this.painted = false;
  }

  setLayout(layout) {
    this.layout = layout;
    const [, , width, height] = layout.screen;
    this.canvas.width = width;
    this.canvas.height = height;
    this.context.imageSmoothingEnabled = false;
    this.context.fillStyle = '#000000';
    this.context.fillRect(0, 0, width, height);
  }

  tile(code) {
    return picture(code < kTileCodes ? `tile_${1000 + code}` : 'tile_unknown');
  }

  beginRepaint() {
    const c = this.context;
    const l = this.layout;
    c.fillStyle = '#000000';
    c.fillRect(...l.screen);
    c.drawImage(picture('bm_statusbar'), l.statusBar[0], l.statusBar[1]);
    c.drawImage(picture('bm_borderside'), ...l.leftBorder);
    c.drawImage(picture('bm_borderside'), ...l.rightBorder);
    c.drawImage(picture('bm_borderbottom'), ...l.bottomBorder);
    c.drawImage(picture('bm_borderlcorner'), l.leftCorner[0], l.leftCorner[1]);
    c.drawImage(picture('bm_borderrcorner'), l.rightCorner[0], l.rightCorner[1]);
    this.painted = true;
  }

  drawTile(x, y, code) {
    this.context.drawImage(this.tile(code), x, y);
  }

  // The picture the program gives (StatusBarJson): its icons and its numbers.
  drawStatusBar(picture) {
    const c = this.context;
    for (const [x, y, tile] of picture.lives) c.drawImage(this.tile(tile), x, y);
    for (const value of picture.values) {
      const [x, y, width, height] = value.box;
      c.fillStyle = '#000000';
      c.fillRect(x, y, width, height);
      c.drawImage(this.solidText(value.text, width, height, value.colour, value.room, picture), x, y);
    }
  }

  // The number in whole pixels only, so it stays as crisp as the tiles at every scale; one
  // wider than `room` is drawn smaller rather than cut off. The status bar is drawn on every
  // tick, so each picture is made once.
  solidText(text, width, height, colour, room, sizes) {
    const key = `${text}/${width}x${height}/${colour}`;
    const made = this.numbers.get(key);
    if (made) return made;
    if (this.numbers.size > 512) this.numbers.clear();
    const canvas = document.createElement('canvas');
    this.numbers.set(key, canvas);
    canvas.width = width;
    canvas.height = height;
    const c = canvas.getContext('2d', { willReadFrequently: true });
    const font = pixels => `bold ${pixels}px "DejaVu Sans", Arial, sans-serif`;
    let pixels = sizes.largest;
    c.font = font(pixels);
    while (pixels > sizes.smallest && c.measureText(text).width > room) c.font = font(--pixels);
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

  // White lines on the top pixel row of every row and the left pixel column of every
  // column but the first.
  drawGrid() {
    const c = this.context;
    const [left, top, width, height] = this.layout.board;
    const cell = this.layout.cellSize;
    c.fillStyle = '#ffffff';
    for (let y = top + cell; y < top + height; y += cell) c.fillRect(left, y, width, 1);
    for (let x = left + cell; x < left + width; x += cell) c.fillRect(x, top, 1, height);
  }
}
