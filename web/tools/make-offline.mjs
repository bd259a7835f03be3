// Writes the site's service worker: the worker of web/offline/ with the list of every file
// of the built site and a version drawn from their contents, so each build that changes a
// file is a new worker. A file too large for a browser to keep fails the build.
// Usage: node make-offline.mjs WORKER.js SITE_DIR
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, statSync, writeFileSync, existsSync } from 'node:fs';
import { join, relative, sep } from 'node:path';

// Browsers refuse a single cache entry beyond a share of their storage, and a site that is
// only partly kept does not start offline; every file stays well below this.
const kLargestFile = 8 * 1024 * 1024;
const kWorker = 'sw.js';

function filesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap(entry => {
    const path = join(dir, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [path];
  });
}

const [workerFile, site] = process.argv.slice(2);
const hash = createHash('sha256');
const files = [];
for (const path of filesUnder(site).sort()) {
  const name = relative(site, path).split(sep).join('/');
  if (name === kWorker) continue;
  const size = statSync(path).size;
  if (size > kLargestFile) {
    console.error(`make-offline: ${name} holds ${size} bytes, more than a browser is sure to keep (${kLargestFile})`);
    process.exit(1);
  }
  hash.update(name).update('\0').update(readFileSync(path));
  files.push(name);
}
const worker = `// Made by make-offline.mjs; do not edit.\nconst kVersion = '${hash.digest('hex').slice(0, 16)}';\n` +
  `const kFiles = ${JSON.stringify(['./', ...files], null, 1)};\n\n${readFileSync(workerFile, 'utf8')}`;
const out = join(site, kWorker);
if (!existsSync(out) || readFileSync(out, 'utf8') !== worker) writeFileSync(out, worker);
