// Packs the XPM pictures of resources/art into one JavaScript module for the page, so the
// browser draws from the same artwork as the desktop program.
// Usage: node pack-art.mjs OUT.js FILE.xpm...
import { writeFileSync } from 'node:fs';
import { basename } from 'node:path';
import { parseXpm } from './xpm.mjs';

const [out, ...files] = process.argv.slice(2);
const pictures = {};
for (const file of files) {
  pictures[basename(file, '.xpm')] = parseXpm(file);
}
writeFileSync(out, '// Made by pack-art.mjs from resources/art; do not edit.\n' +
  `export const pictures = ${JSON.stringify(pictures)};\n`);
