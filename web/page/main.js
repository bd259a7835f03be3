// Starts the browser edition: the screen, the menu bar, the dialogs, sound and input, then
// the program itself (coilrun.js and coilrun.wasm), which drives them all.
import { EventQueue, EventType } from './events.js';
import { Screen } from './screen.js';
import { MenuBar } from './menu.js';
import { Dialogs } from './dialogs.js';
import { Sound } from './sound.js';
import { Help } from './help.js';
import { connectInput } from './input.js';
import { pictureUrl } from './pictures.js';
import { chooseFile, download, takePendingReplay, watchReplayAfterReload } from './files.js';

const kPlayCursorHotSpot = [0, 0];
const kPaintCursorHotSpot = [1, 30];

// The largest whole scale at which the game, its menu bar and the buttons below fit.
function fittingScale() {
  const byWidth = Math.floor((window.innerWidth - 16) / 552);
  const byHeight = Math.floor((window.innerHeight - 16) / (356 + 20 + 60));
  return Math.max(1, Math.min(byWidth, byHeight, 6));
}

function showNotice(text) {
  const box = document.getElementById('notice');
  document.getElementById('notice-text').textContent = text;
  box.hidden = false;
}
document.getElementById('notice-close').addEventListener('click', () => {
  document.getElementById('notice').hidden = true;
});

const scale = Number(new URLSearchParams(location.search).get('scale')) || fittingScale();
document.documentElement.style.setProperty('--scale', scale);

const queue = new EventQueue();
const post = (...event) => queue.post(...event);
const canvas = document.getElementById('screen');
const pause = document.getElementById('pause');
const screen = new Screen(canvas);
const menu = new MenuBar(document.getElementById('menubar'), post);
const dialogs = new Dialogs(document.getElementById('modal-layer'), post, scale);
const sound = new Sound(showNotice);
const help = new Help(document.getElementById('help-panel'), document.getElementById('help-frame'),
                      document.getElementById('help-close'));

const cursorZoom = Math.min(scale, 4);
const cursors = {
  play: `url(${pictureUrl('cu_coilrun', cursorZoom)}) ${kPlayCursorHotSpot.map(v => v * cursorZoom).join(' ')}, default`,
  paint: `url(${pictureUrl('cu_paint', cursorZoom)}) ${kPaintCursorHotSpot.map(v => v * cursorZoom).join(' ')}, crosshair`,
};
const icon = document.createElement('link');
icon.rel = 'icon';
icon.href = pictureUrl('ic_coilrun');
document.head.append(icon);

const pendingReplay = takePendingReplay();
const picker = document.getElementById('file-picker');

const Coilrun = {
  events: queue,
  waitForEvent: ms => queue.waitForEvent(ms),
  screen,
  menu,
  dialogs,
  sound,
  help,
  notice: showNotice,
  state: { checked: [], greyed: [], pause: 'Pause', cursor: 'play' },
  setControls(state) {
    Coilrun.state = state;
    menu.setState(state.checked, state.greyed);
    pause.textContent = state.pause;
    canvas.style.cursor = cursors[state.cursor];
  },
  download,
  pendingReplay: () => pendingReplay,
  replayState(playing) {
    document.body.classList.toggle('replaying', playing);
    menu.enabled = !playing;
    pause.disabled = playing;
    showNotice(playing ? 'Watching a replay: the game plays by itself. Reload the page to play.'
                       : 'The replay has ended. Reload the page to play.');
  },
  // The test hook: runs a script through the same runner as `coilrun --headless`, on a game
  // of its own, and returns { status, out, err }.
  runScript(script, seed = 0) {
    const size = Module.lengthBytesUTF8(script) + 1;
    const text = Module._malloc(size);
    Module.stringToUTF8(script, text, size);
    const result = Module._coilrun_run_script(text, seed);
    Module._free(text);
    const json = Module.UTF8ToString(result);
    Module._free(result);
    return JSON.parse(json);
  },
  quit(code) {
    Coilrun.exitCode = code;
    const ended = document.createElement('div');
    ended.className = 'ended';
    const box = document.createElement('div');
    box.className = 'dialog message';
    const text = document.createElement('div');
    text.className = 'text';
    text.textContent = 'Coilrun has ended.';
    const row = document.createElement('div');
    row.className = 'buttons';
    const again = document.createElement('button');
    again.className = 'chiselled';
    again.textContent = 'Play again';
    again.addEventListener('click', () => location.reload());
    row.append(again);
    box.append(text, row);
    ended.append(box);
    document.body.append(ended);
    again.focus();
  },
};
window.Coilrun = Coilrun;

connectInput({ queue, menu, dialogs, canvas, pause, scale });

document.getElementById('save-replay').addEventListener('click', () => post(EventType.SaveReplay));
document.getElementById('watch-replay').addEventListener('click', async () => {
  const file = await chooseFile(picker, '.txt,text/plain');
  if (!file) return;
  // The program reads it after the reload and says what is wrong with a file that is no replay.
  watchReplayAfterReload(new TextDecoder().decode(file.bytes));
});
canvas.focus();

window.Module = {
  print: text => console.log(text),
  printErr: text => console.warn(text),
  onAbort: what => showNotice(`Coilrun stopped: ${what}. Reload the page to play again.`),
};
const program = document.createElement('script');
program.src = 'coilrun.js';
program.onerror = () => showNotice('The game could not be loaded. Reload the page to try again.');
document.body.append(program);
window.addEventListener('coilrun-first-frame', () => {
  document.getElementById('starting').textContent = '';
}, { once: true });
