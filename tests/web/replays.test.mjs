// Every golden replay, run by the page's own WebAssembly build of the game through the same
// script runner as `coilrun --headless`, prints the trace and dump checked in beside it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { openGame, sourceDir } from './harness.mjs';

const replayDir = join(sourceDir, 'tests/replays');
const names = readdirSync(replayDir).filter(name => name.endsWith('.txt')).sort();

let game;
before(async () => {
  game = await openGame();
  await game.page.waitForFunction(() => window.Module && window.Module.calledRun);
});
after(async () => { await game.done(); });

for (const name of names) {
  test(`the replay ${name} gives the desktop's trace`, async () => {
    const script = readFileSync(join(replayDir, name), 'utf8');
    const expected = readFileSync(join(replayDir, name.replace(/\.txt$/, '.out')), 'utf8');
    const run = await game.page.evaluate(script => window.Coilrun.runScript(script), script);
    assert.equal(run.err, '');
    assert.equal(run.status, 0);
    assert.deepEqual(run.out.split('\n'), expected.split('\n'));
  });
}

test('a bad line ends the run with status 2 and names the line', async () => {
  const run = await game.page.evaluate(() => window.Coilrun.runScript('tick\nfly away\n'));
  assert.equal(run.status, 2);
  assert.match(run.err, /^line 2: /);
});
