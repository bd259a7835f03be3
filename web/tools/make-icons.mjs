// Makes the installed page's icons from the game's own 32 x 32 icon, each pixel blown up
// to a whole square so the art stays crisp: `any` icons on a clear ground, and a maskable
// one on the page's teal with the art inside the circle every mask keeps.
// Usage: node make-icons.mjs ICON.xpm OUT_DIR
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { crc32, deflateSync } from 'node:zlib';
import { parseXpm } from './xpm.mjs';

const kTeal = [0x00, 0x80, 0x80, 0xff];

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

// An RGBA PNG of `size` x `size`, the picture `zoom` times its size at (`offset`, `offset`)
// over `ground`.
function png(picture, size, zoom, offset, ground) {
  const rows = Buffer.alloc(size * (1 + 4 * size));
  for (let y = 0; y < size; ++y) {
    const line = y * (1 + 4 * size);
    for (let x = 0; x < size; ++x) {
      const [px, py] = [Math.floor((x - offset) / zoom), Math.floor((y - offset) / zoom)];
      const inside = x >= offset && y >= offset && px < picture.width && py < picture.height;
      const colour = inside ? picture.colours[picture.rows[py][px]] : null;
      const rgba = colour ? [1, 3, 5].map(at => parseInt(colour.slice(at, at + 2), 16)).concat(0xff) : ground;
      Buffer.from(rgba).copy(rows, line + 1 + 4 * x);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const [iconFile, outDir] = process.argv.slice(2);
const icon = parseXpm(iconFile);
const clear = [0, 0, 0, 0];
writeFileSync(join(outDir, 'icon-192.png'), png(icon, 192, 192 / icon.width, 0, clear));
writeFileSync(join(outDir, 'icon-512.png'), png(icon, 512, 512 / icon.width, 0, clear));
// The safe zone of a maskable icon is the circle of 40 % of its size about the centre: at
// a quarter of the size per side, the art's corners lie inside it.
const zoom = 256 / icon.width;
writeFileSync(join(outDir, 'icon-maskable-512.png'), png(icon, 512, zoom, (512 - icon.width * zoom) / 2, kTeal));
