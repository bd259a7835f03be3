// What the browser edition costs beside a bare canvas page and the desktop program, measured
// in the same run:
//
//   transfer  the bytes the page loads before its first frame, each file gzip'd (level 9)
//             as a server would send it, and in all;
//   first     milliseconds from the start to the first frame: the page's About box after
//             navigation in headless Chromium; the desktop's first visible window under Xvfb;
//   play      CPU seconds per second over PLAY seconds with an arrow key every 0.3 s after
//             the About box is closed, by Chromium process type (browser, renderer, GPU,
//             audio, other utility), beside the floor: bench/web_floor, one canvas that
//             repaints as many cells at the same pace; and the desktop program's;
//   idle      the same over IDLE seconds while the page waits: on its About box, paused,
//             hidden (as the page hears it), beside the browser on a blank page.
//
// Rounds alternate game, floor and desktop so a busy machine weighs on all alike; medians
// are printed.
//
//   node bench/web_measure.mjs [--rounds 3] [--play 15] [--idle 5]
//                              [--coilrun build/release/app/coilrun]   (none: no desktop)
//
// Needs the built page (web/build); for the desktop column the program, Xvfb, openbox and
// xdotool.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from '../tests/web/node_modules/playwright-core/index.mjs';
import { serveSite } from '../web/serve.mjs';

const sourceDir = resolve(fileURLToPath(new URL('..', import.meta.url)));
const options = { rounds: 3, play: 15, idle: 5, coilrun: join(sourceDir, 'build/release/app/coilrun') };
for (let k = 2; k + 1 < process.argv.length; k += 2) {
  options[process.argv[k].replace(/^--/, '')] = process.argv[k + 1];
}
const withDesktop = options.coilrun !== 'none';
if (withDesktop && !existsSync(options.coilrun)) {
  console.error(`web_measure: no desktop program at ${options.coilrun} (--coilrun none leaves it out)`);
  process.exit(2);
}
const kTicksPerSecond = 100;  // the kernel's USER_HZ, in which /proc reports CPU time
const kArrows = ['Up', 'Left', 'Down', 'Right'];
const kTypes = ['browser', 'renderer', 'gpu', 'audio', 'utility'];
// Let the browser finish starting (and compiling the program) before a figure is taken.
const kSettleMs = 3000;
const sleep = ms => new Promise(done => setTimeout(done, ms));
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// What a Chromium process does, from its command line.
function processType(pid) {
  let line;
  try {
    // Chromium rewrites its children's command lines as one string.
    line = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);
  } catch {
    return 'browser';
  }
  const type = (line.find(arg => arg.startsWith('--type=')) || '').slice(7);
  if (type === '') return 'browser';
  if (type === 'gpu-process') return 'gpu';
  if (type === 'utility') {
    return line.some(arg => /^--utility-sub-type=audio\./.test(arg)) ? 'audio' : 'utility';
  }
  return type === 'renderer' ? 'renderer' : 'browser';  // the zygotes and the crash handler
}

// CPU ticks (user + system) by pid of `root` and its descendants whose name passes
// `counted`, each with its type.
function treeTicks(root, counted, typeOf) {
  const children = new Map();
  const seen = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
      if (counted(name)) seen.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch { /* the process has gone */ }
  }
  const ticks = new Map();
  const todo = [root];
  while (todo.length > 0) {
    const pid = todo.pop();
    if (seen.has(pid)) ticks.set(pid, { type: typeOf(pid), ticks: seen.get(pid) });
    todo.push(...(children.get(pid) || []));
  }
  return ticks;
}

// CPU seconds per second by process type (and `all`) while `during` runs for `seconds`.
async function cpuOver(seconds, during, counted = name => name.startsWith('chrom'),
                       typeOf = processType, root = process.pid) {
  const before = treeTicks(root, counted, typeOf);
  const start = performance.now();
  await during(() => performance.now() - start < seconds * 1000);
  const elapsed = (performance.now() - start) / 1000;
  const after = treeTicks(root, counted, typeOf);
  const byType = Object.fromEntries(kTypes.map(type => [type, 0]));
  byType.all = 0;
  for (const [pid, { type, ticks }] of after) {
    const spent = (ticks - (before.get(pid)?.ticks || 0)) / kTicksPerSecond / elapsed;
    byType[type] = (byType[type] || 0) + spent;
    byType.all += spent;
  }
  return byType;
}

// An arrow key every 0.3 s while `going()`.
const arrows = pressKey => async going => {
  for (let k = 0; going(); ++k) {
    await pressKey(kArrows[k % kArrows.length]);
    await sleep(300);
  }
};
const waiting = async going => {
  while (going()) await sleep(100);
};

function launch() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
}

async function measureGame(url) {
  const browser = await launch();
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
  await sleep(kSettleMs);
  const about = await cpuOver(Number(options.idle), waiting);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.Coilrun.screen.painted);
  // Cells painted, to hold the floor to the same pace.
  await page.evaluate(() => {
    const screen = window.Coilrun.screen;
    const drawTile = screen.drawTile.bind(screen);
    window.cellsPainted = 0;
    screen.drawTile = (...args) => { window.cellsPainted += 1; drawTile(...args); };
  });
  const play = await cpuOver(Number(options.play), arrows(key => page.keyboard.press(`Arrow${key}`)));
  const cells = await page.evaluate(() => window.cellsPainted) / Number(options.play);
  await page.click('#pause');
  await page.waitForFunction(() => document.getElementById('pause').textContent === 'Resume');
  const paused = await cpuOver(Number(options.idle), waiting);
  await page.click('#pause');
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  // What a page does once as it hides (keeping the session so far) is not idling.
  await sleep(kSettleMs);
  const hidden = await cpuOver(Number(options.idle), waiting);
  await browser.close();
  return { firstMs, transfer, play, cells, about, paused, hidden };
}

async function measureFloor(url, cellsPerTick) {
  const browser = await launch();
  const page = await browser.newPage({ viewport: { width: 1280, height: 1024 } });
  await page.goto('about:blank');
  await sleep(kSettleMs);
  const idle = await cpuOver(Number(options.idle), waiting);
  await page.goto(`${url}?scale=2&cells=${cellsPerTick}`);
  await page.waitForFunction(() => window.floor);
  const before = await page.evaluate(() => window.floor.painted);
  const play = await cpuOver(Number(options.play), arrows(key => page.keyboard.press(`Arrow${key}`)));
  const cells = (await page.evaluate(() => window.floor.painted) - before) / Number(options.play);
  await browser.close();
  return { idle, play, cells };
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
  const play = await cpuOver(Number(options.play), arrows(key => Promise.resolve(xdotool('key', key))),
                             () => true, () => 'browser', game.pid);
  game.kill();
  return { firstMs, play };
}

// The display Xvfb chose, which it writes to the pipe on descriptor 3.
function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  return new Promise((done, fail) => {
    let text = '';
    xvfb.stdio[3].on('data', data => {
      text += data;
      if (text.includes('\n')) done({ xvfb, display: `:${text.trim()}` });
    });
    xvfb.once('exit', () => fail(new Error('Xvfb did not start')));
  });
}

const site = await serveSite(join(sourceDir, 'build/web/site'));
const floorSite = await serveSite(join(sourceDir, 'bench/web_floor'));
const x = withDesktop ? await startXvfb() : null;
const openbox = x && spawn('openbox', [], { env: { ...process.env, DISPLAY: x.display }, stdio: 'ignore' });
const game = [];
const floor = [];
const desktop = [];
try {
  // The first Chromium of a run starts slowly (the system's caches); it is not counted.
  await (await launch()).close();
  for (let round = 0; round < Number(options.rounds); ++round) {
    game.push(await measureGame(site.url));
    // The game's cells per main tick (160 ms) at the start of world 1, less those the
    // floor paints per key.
    floor.push(await measureFloor(floorSite.url, Math.round((game[0].cells - 3 / 0.3) * 0.16)));
    if (withDesktop) desktop.push(await measureDesktop(x.display));
  }
} finally {
  await site.close();
  await floorSite.close();
  if (x) {
    openbox.kill();
    x.xvfb.kill();
  }
}

console.log('transfer before the first frame, gzip -9 (first round):');
let total = 0;
for (const [path, bytes] of game[0].transfer) {
  console.log(`  ${path.padEnd(18)} ${String(bytes).padStart(8)} B`);
  total += bytes;
}
console.log(`  ${'all'.padEnd(18)} ${String(total).padStart(8)} B (${(total / 1024).toFixed(0)} KiB)`);

const figure = value => value.toFixed(3).padStart(8);
const row = (label, values) => console.log(`${label.padEnd(26)}${values.join('')}`);
console.log(`\nmedians of ${options.rounds} rounds; CPU in s per s`);
row('first frame, ms', [median(game.map(r => r.firstMs)).toFixed(0).padStart(8),
                        withDesktop ? `${' '.repeat(16)}${median(desktop.map(r => r.firstMs)).toFixed(0).padStart(8)}` : '']);
row('cells painted per s', [median(game.map(r => r.cells)).toFixed(0).padStart(8),
                            median(floor.map(r => r.cells)).toFixed(0).padStart(8)]);
console.log(`\nplay, over ${options.play} s`.padEnd(27) + '    game   floor   ratio' + (withDesktop ? ' desktop' : ''));
for (const type of [...kTypes, 'all']) {
  const g = median(game.map(r => r.play[type]));
  const f = median(floor.map(r => r.play[type]));
  const ratio = f > 0 ? (g / f).toFixed(2).padStart(8) : '       -';
  row(`  ${type}`, [figure(g), figure(f), ratio,
                    withDesktop && type === 'all' ? figure(median(desktop.map(r => r.play.all))) : '']);
}
console.log(`\nidle, over ${options.idle} s`.padEnd(27) + '   about  paused  hidden   blank');
for (const type of [...kTypes, 'all']) {
  row(`  ${type}`, ['about', 'paused', 'hidden'].map(state => figure(median(game.map(r => r[state][type]))))
    .concat([figure(median(floor.map(r => r.idle[type])))]));
}
