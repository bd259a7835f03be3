// What the browser edition costs beside the desktop program, measured in the same run:
//
//   transfer  the bytes the page loads before its first frame, each file gzip'd (level 9)
//             as a server would send it, and in all;
//   first     milliseconds from the start to the first frame: the page's About box after
//             navigation in headless Chromium; the desktop's first visible window under Xvfb;
//   play      CPU seconds per second over PLAY seconds with an arrow key every 0.3 s after
//             the About box is closed: every Chromium process, or the desktop program.
//
// Rounds alternate the two so a busy machine weighs on both alike; medians are printed.
//
//   node bench/web_measure.mjs [--rounds 3] [--play 15] [--coilrun build/release/app/coilrun]
//
// Needs the built page (web/build), the desktop program, Xvfb and xdotool.
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from '../tests/web/node_modules/playwright-core/index.mjs';
import { serveSite } from '../web/serve.mjs';

const sourceDir = resolve(fileURLToPath(new URL('..', import.meta.url)));
const options = { rounds: 3, play: 15, coilrun: join(sourceDir, 'build/release/app/coilrun') };
for (let k = 2; k + 1 < process.argv.length; k += 2) {
  options[process.argv[k].replace(/^--/, '')] = process.argv[k + 1];
}
const kTicksPerSecond = 100;  // the kernel's USER_HZ, in which /proc reports CPU time
const kArrows = ['Up', 'Left', 'Down', 'Right'];
const sleep = ms => new Promise(done => setTimeout(done, ms));
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// CPU ticks (user + system) of a process and all its descendants, counting only those whose
// name passes `counted`.
function treeTicks(root, counted = () => true) {
  const children = new Map();
  const ticks = new Map();
  for (const entry of execFileSync('ls', ['/proc']).toString().split('\n')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
      ticks.set(Number(entry), counted(name) ? Number(fields[11]) + Number(fields[12]) : 0);
    } catch { /* the process has gone */ }
  }
  let total = 0;
  const todo = [root];
  while (todo.length > 0) {
    const pid = todo.pop();
    total += ticks.get(pid) || 0;
    todo.push(...(children.get(pid) || []));
  }
  return total;
}

async function cpuOver(pid, counted, seconds, pressKey) {
  const before = treeTicks(pid, counted);
  const start = performance.now();
  for (let k = 0; performance.now() - start < seconds * 1000; ++k) {
    await pressKey(kArrows[k % kArrows.length]);
    await sleep(300);
  }
  const elapsed = (performance.now() - start) / 1000;
  return (treeTicks(pid, counted) - before) / kTicksPerSecond / elapsed;
}

async function measurePage(url) {
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
  const page = await browser.newPage({ viewport: { width: 1280, height: 1024 } });
  const loaded = [];
  page.on('response', async response => {
    try { loaded.push([new URL(response.url()).pathname, await response.body()]); } catch { /* none */ }
  });
  const start = performance.now();
  await page.goto(`${url}?scale=2`);
  await page.waitForSelector('.dialog[data-template="DL_ABOUT"]');
  await page.evaluate(() => new Promise(done => requestAnimationFrame(() => done())));
  const firstMs = performance.now() - start;
  const transfer = loaded.map(([path, body]) => [path, gzipSync(body, { level: 9 }).length]);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.Coilrun.screen.painted);
  // Every Chromium process this script started.
  const play = await cpuOver(process.pid, name => name.startsWith('chrom'), Number(options.play),
                             key => page.keyboard.press(`Arrow${key}`));
  await browser.close();
  return { firstMs, transfer, play };
}

async function measureDesktop(display) {
  const env = { ...process.env, DISPLAY: display, QT_QPA_PLATFORM: 'xcb' };
  const xdotool = (...args) => {
    try { return execFileSync('xdotool', args, { env }).toString().trim(); } catch { return ''; }
  };
  const start = performance.now();
  const game = spawn(options.coilrun, ['--scale', '2'], { env, cwd: '/tmp', stdio: 'ignore' });
  let window = '';
  while (!(window = xdotool('search', '--onlyvisible', '--pid', String(game.pid)).split('\n')[0])) {
    await sleep(5);
  }
  const firstMs = performance.now() - start;
  xdotool('windowactivate', '--sync', window);
  xdotool('key', 'Return');
  await sleep(500);
  const play = await cpuOver(game.pid, () => true, Number(options.play),
                             key => Promise.resolve(xdotool('key', key)));
  game.kill();
  return { firstMs, play };
}

const display = ':77';
const xvfb = spawn('Xvfb', [display, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
const openbox = spawn('openbox', [], { env: { ...process.env, DISPLAY: display }, stdio: 'ignore' });
await sleep(1000);
const site = await serveSite(join(sourceDir, 'build/web/site'));
const page = [];
const desktop = [];
try {
  for (let round = 0; round < Number(options.rounds); ++round) {
    page.push(await measurePage(site.url));
    desktop.push(await measureDesktop(display));
  }
} finally {
  await site.close();
  openbox.kill();
  xvfb.kill();
}

console.log('transfer before the first frame, gzip -9 (first round):');
let total = 0;
for (const [path, bytes] of page[0].transfer) {
  console.log(`  ${path.padEnd(18)} ${String(bytes).padStart(8)} B`);
  total += bytes;
}
console.log(`  ${'all'.padEnd(18)} ${String(total).padStart(8)} B (${(total / 1024).toFixed(0)} KiB)`);
console.log(`\nmedians of ${options.rounds} rounds          page   desktop`);
console.log(`first frame, ms            ${median(page.map(r => r.firstMs)).toFixed(0).padStart(6)}  ${median(desktop.map(r => r.firstMs)).toFixed(0).padStart(8)}`);
console.log(`play CPU, s per s over ${options.play} s ${median(page.map(r => r.play)).toFixed(3).padStart(6)}  ${median(desktop.map(r => r.play)).toFixed(3).padStart(8)}`);
