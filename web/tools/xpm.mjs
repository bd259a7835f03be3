// Reads the one-character-per-pixel XPM pictures of resources/art: { width, height,
// colours (character -> "#RRGGBB", or null where the picture is transparent), rows }.
import { readFileSync } from 'node:fs';

export function parseXpm(file) {
  const strings = [...readFileSync(file, 'utf8').matchAll(/"((?:[^"\\]|\\.)*)"/g)].map(m => m[1]);
  const [width, height, colourCount, charsPerPixel] = strings[0].split(/\s+/).map(Number);
  if (!(width > 0 && height > 0 && charsPerPixel === 1) || strings.length !== 1 + colourCount + height) {
    throw new Error(`${file}: not a one-character-per-pixel XPM picture`);
  }
  const colours = {};
  for (const line of strings.slice(1, 1 + colourCount)) {
    const match = /^(.)\s+c\s+(#[0-9A-Fa-f]{6}|None)$/.exec(line);
    if (!match) throw new Error(`${file}: unreadable colour line "${line}"`);
    colours[match[1]] = match[2] === 'None' ? null : match[2].toUpperCase();
  }
  const rows = strings.slice(1 + colourCount);
  for (const row of rows) {
    if (row.length !== width || [...row].some(c => !(c in colours))) {
      throw new Error(`${file}: a row does not match the picture's width or colours`);
    }
  }
  return { width, height, colours, rows };
}
