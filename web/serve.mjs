// A static server for the built page, on 127.0.0.1 only, sending what any host of the page
// should: its files compressed where the browser takes gzip, a Content-Security-Policy the
// page, its WebAssembly and its service worker run under, and no type sniffing.
// Usage: node serve.mjs SITE_DIR PORT
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
// PNG is compressed already.
const kCompressed = new Set(['.html', '.js', '.css', '.wasm', '.webmanifest']);

// Scripts and WebAssembly from the site only; styles from its style sheets (and set from
// its scripts); pictures from the site and those the page draws itself (data: URLs, the
// cursors and the icon); nothing framed but the site's own help, and the site framed by
// nothing else.
export const kContentSecurityPolicy = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self'",
  "img-src 'self' data:",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
  "frame-ancestors 'self'",
].join('; ');

export const kSecurityHeaders = {
  'Content-Security-Policy': kContentSecurityPolicy,
  'X-Content-Type-Options': 'nosniff',
};

// Each file gzip'd once (level 9) for as long as it stays the same.
const gzipped = new Map();
function gzipOnce(file, body, modified) {
  const kept = gzipped.get(file);
  if (kept && kept.modified === modified) return kept.body;
  const packed = gzipSync(body, { level: 9 });
  gzipped.set(file, { modified, body: packed });
  return packed;
}

// Serves `dir` on `port` (0 for any free one); resolves to { url, close }.
export function serveSite(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    let body;
    let modified;
    try {
      [body, modified] = await Promise.all([readFile(file), stat(file).then(info => info.mtimeMs)]);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain', ...kSecurityHeaders }).end('Not found\n');
      return;
    }
    const headers = {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ...kSecurityHeaders,
    };
    if (kCompressed.has(extname(file))) {
      headers.Vary = 'Accept-Encoding';
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        body = gzipOnce(file, body, modified);
        headers['Content-Encoding'] = 'gzip';
      }
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise(closed => server.close(closed)),
    }));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir, port] = process.argv.slice(2);
  serveSite(dir, Number(port)).then(
    site => console.log(`Coilrun is served at ${site.url} (Ctrl+C stops it)`),
    error => {
      const hint = error.code === 'EADDRINUSE' ? '; choose another port with ./play --web --port N' : '';
      console.error(`coilrun: cannot serve on 127.0.0.1:${port}: ${error.message}${hint}`);
      process.exit(1);
    });
}
