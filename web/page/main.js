// Starts the browser edition: the screen, the menu bar, the dialogs, sound and input, then
// the program itself (coilrun.js and coilrun.wasm), which drives them all.
import { Constants } from './constants.js';
import { EventQueue, EventType } from './events.js';
import { Screen } from './screen.js';
import { MenuBar } from './menu.js';
import { Dialogs } from './dialogs.js';
import { Sound } from './sound.js';
import { Help } from './help.js';
import { Storage } from './storage.js';
import { connectInput } from './input.js';
import { connectTouch } from './touch.js';
import { applyScale, chooseScale, touchScreen } from './layout.js';
import { keepForOffline } from './offline.js';
import { forgetLeftOff, keepLeftOff, offerLeftOff } from './left_off.js';
import { connectFullscreen } from './fullscreen.js';
import { pictureUrl } from './pictures.js';
import { Share } from './share.js';
import { Theatre } from './theatre.js';
import { connectPractice, practiceAsked } from './practice.js';
import { chooseFile, chooseRecord, download, takePendingReplay, watchReplayAfterReload } from './files.js';

const kPreviousScores = 'previous COILRUN.HI';
const { play: kPlayCursorHotSpot, paint: kPaintCursorHotSpot } = Constants.cursorHotSpots;

// Tells the player something without holding up the game; `action` is { caption, run }
// for a button that acts on it.
function showNotice(text, action = null) {
  const box = document.getElementById('notice');
  document.getElementById('notice-text').textContent = text;
  const button = document.getElementById('notice-action');
  button.hidden = !action;
  if (action) {
    button.textContent = action.caption;
    button.onclick = () => {
      box.hidden = true;
      action.run();
      canvas.focus();
    };
  }
  box.hidden = false;
}
document.getElementById('notice-close').addEventListener('click', () => {
  document.getElementById('notice').hidden = true;
  document.getElementById('screen').focus();
});

const touch = touchScreen();
document.body.classList.toggle('touch', touch);
document.getElementById('touch-controls').hidden = !touch;
const askedScale = new URLSearchParams(location.search).get('scale');
const size = chooseScale(askedScale, touch);
applyScale(size);
if (size.problem) showNotice(size.problem);
const { scale, zoom } = size;

const queue = new EventQueue();
const post = (...event) => queue.post(...event);
const canvas = document.getElementById('screen');
const pause = document.getElementById('pause');
const touchPause = document.getElementById('touch-pause');
const screen = new Screen(canvas);
const menu = new MenuBar(document.getElementById('menubar'), post);
const dialogs = new Dialogs(document.getElementById('modal-layer'), post, scale, zoom);
const sound = new Sound(showNotice);
const theatre = new Theatre(document.getElementById('theatre'), post, text => showNotice(text));
const help = new Help(document.getElementById('help-panel'), document.getElementById('help-frame'),
                      document.getElementById('help-close'), () => post(EventType.Minimize));

const cursorZoom = Math.max(1, Math.min(Math.round(scale), 4));
const cursors = {
  play: `url(${pictureUrl('cu_coilrun', cursorZoom)}) ${kPlayCursorHotSpot.map(v => v * cursorZoom).join(' ')}, default`,
  paint: `url(${pictureUrl('cu_paint', cursorZoom)}) ${kPaintCursorHotSpot.map(v => v * cursorZoom).join(' ')}, crosshair`,
};
const icon = document.createElement('link');
icon.rel = 'icon';
icon.href = pictureUrl('ic_coilrun');
document.head.append(icon);

const storage = new Storage();
const storageReady = storage.open().then(() => {
  if (storage.problem) showNotice(storage.problem);
});
let pendingReplay = takePendingReplay();
// A replay to watch or a share link comes first; else the game left off last time may be
// gone on with.
const linked = /[#&](world|replay)=/.test(location.hash);
const resuming = pendingReplay === null && !linked ? offerLeftOff() : Promise.resolve(null);
let resumed = null;
const picker = document.getElementById('file-picker');

const Coilrun = {
  events: queue,
  waitForEvent: ms => queue.waitForEvent(ms),
  screen,
  menu,
  dialogs,
  sound,
  help,
  storage,
  theatre,
  practice: practiceAsked(),
  imported: null,
  fed: [],
  // The test hook that feeds the running game one line of the script language, as a replay
  // would; resolves to why it could not act, or '' (a line that opens a window resolves only
  // once the window has closed).
  feed(line) {
    return new Promise(done => {
      Coilrun.fed.push({ line, done });
      post(EventType.ScriptLine);
    });
  },
  notice: showNotice,
  // The table an import replaced: kept by the page, under a name that is no record of the
  // program's, and offered back.
  scoresReplaced(text, previous) {
    storage.write(kPreviousScores, previous);
    showNotice(text, {
      caption: 'Put the previous scores back',
      run: () => bringIn({ name: 'COILRUN.HI (before the import)', bytes: previous }, EventType.ImportScores),
    });
  },
  state: { checked: [], greyed: [], pause: 'Pause', cursor: 'play' },
  // The program's first call: it is up, whether the About box or the game comes first.
  setLayout(layout) {
    document.getElementById('starting').textContent = '';
    screen.setLayout(layout);
    Coilrun.keys = layout.keys;
    const [x, y, width, height] = layout.pauseButton;
    Object.assign(pause.style, {
      left: `calc(${x}px * var(--scale) - var(--trim, 0px))`, top: `calc(${y}px * var(--scale))`,
      width: `calc(${width}px * var(--scale))`, height: `calc(${height}px * var(--scale))`,
    });
  },
  setControls(state) {
    Coilrun.state = state;
    menu.setState(state.checked, state.greyed);
    pause.textContent = state.pause;
    touchPause.textContent = state.pause;
    canvas.style.cursor = cursors[state.cursor];
    pads.update();
  },
  download,
  pendingReplay: () => pendingReplay,
  resumedSession: () => resumed,
  keepSession: keepLeftOff,
  replayState(watching) {
    document.body.classList.toggle('replaying', watching);
    menu.enabled = !watching;
    pause.disabled = watching;
    touchPause.disabled = watching;
    pads.update();
    if (watching) {
      showNotice('Watching a replay: Space pauses, Home and End go to its start and end, the arrows '
                 + 'move 5 s, comma and period one tick, minus and plus change the speed, Escape stops watching.');
    } else {
      showNotice('You stopped watching: the game is yours from here.');
    }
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
    forgetLeftOff();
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

const pads = connectInput({
  queue, menu, dialogs, canvas, pause, scale, controls: () => Coilrun.state, keys: () => Coilrun.keys,
});
connectTouch({
  queue, menu, dialogs, canvas, pauseButton: touchPause,
  painting: () => Coilrun.state.cursor === 'paint',
  scale: () => dialogs.scale,
});
// A resized or turned page shows the game at the largest size that fits it now; dialogs
// opened from then on follow.
window.addEventListener('resize', () => {
  const fitting = askedScale === null ? chooseScale(null, touch) : { scale: dialogs.scale, zoom: dialogs.zoom };
  applyScale(fitting);
  dialogs.scale = fitting.scale;
  dialogs.zoom = fitting.zoom;
});

// The program reads the replay after the reload, and says what is wrong with a file that is
// not one.
function watchReplay(file) {
  const refused = watchReplayAfterReload(new TextDecoder().decode(file.bytes));
  if (refused) showNotice(refused);
}

function bringIn(file, type) {
  Coilrun.imported = file;
  post(type);
}

// A file dropped on the page: by its name a high-score table, a replay, or else a world.
function dropped(file) {
  if (/\.hi$/i.test(file.name)) bringIn(file, EventType.ImportScores);
  else if (/\.txt$/i.test(file.name)) watchReplay(file);
  else bringIn(file, EventType.ImportWorld);
}

window.addEventListener('dragover', event => event.preventDefault());
window.addEventListener('drop', async event => {
  event.preventDefault();
  const file = event.dataTransfer.files[0];
  if (!file || dialogs.isOpen) return;
  dropped({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
});

document.getElementById('export-scores').addEventListener('click', () => {
  const table = storage.records.get('/COILRUN.HI');
  if (table) download('COILRUN.HI', table);
  else showNotice('There is no high-score table yet.');
});
document.getElementById('import-scores').addEventListener('click', async () => {
  const file = await chooseFile(picker, '.hi,.HI');
  if (file) bringIn(file, EventType.ImportScores);
});
document.getElementById('import-world').addEventListener('click', async () => {
  const file = await chooseFile(picker);
  if (file) bringIn(file, EventType.ImportWorld);
});
document.getElementById('export-world').addEventListener('click', event => {
  const names = storage.worldNames();
  if (names.length === 0) {
    showNotice('No worlds are saved yet: paint one in Custom, Paint Mode, and Save... it.');
    return;
  }
  chooseRecord(event.target, names, name => download(name.slice(name.lastIndexOf('/') + 1), storage.records.get(name)));
});
document.getElementById('share-world').addEventListener('click', event => share.world(event.target));
document.getElementById('share-replay').addEventListener('click', () => share.replay());
document.getElementById('save-replay').addEventListener('click', () => post(EventType.SaveReplay));
// The buttons below the game hand the arrow keys back to it, as Pause does.
const files = document.getElementById('records');
files.addEventListener('mousedown', event => {
  if (event.target.closest('button')) event.preventDefault();
});
files.addEventListener('click', () => canvas.focus());
document.getElementById('watch-replay').addEventListener('click', async () => {
  const file = await chooseFile(picker, '.txt,text/plain');
  if (!file) return;
  watchReplay(file);
});
connectPractice({ button: document.getElementById('practice'), post, dialogs, practice: Coilrun.practice });
if (Coilrun.practice) showNotice('Practice: hold Backspace to rewind. A practice game keeps no high score.');
document.getElementById('best-games').addEventListener('click', event => {
  const games = storage.bestGames();
  if (games.length === 0) {
    showNotice('No best game is kept yet: each game that enters the high-score table keeps its replay here.');
    return;
  }
  chooseRecord(event.target, games, name => watchReplay({ name, bytes: storage.records.get(name) }));
});
const fullscreen = document.getElementById('fullscreen');
if (touch) document.getElementById('touch-buttons').append(fullscreen);
connectFullscreen(fullscreen, canvas);
keepForOffline(showNotice);
canvas.focus();

// A share link's replay plays as a watched replay file does; its world opens once the game
// is up. A link pasted into the address of the open page starts the page afresh with it.
const share = new Share({ post, notice: showNotice, chooseWorld: chooseRecord, storage, bringIn, dialogs,
                         feed: line => Coilrun.feed(line) });
Coilrun.share = share;
const linkRead = share.open(() => screen.painted && !dialogs.isOpen).then(replay => {
  if (replay && pendingReplay === null) pendingReplay = replay;
});
window.addEventListener('hashchange', () => {
  if (/[#&](world|replay)=/.test(location.hash)) location.reload();
});

window.Module = {
  // The program starts once the stored records are read.
  preRun: [() => {
    Module.addRunDependency('records');
    Promise.all([storageReady, resuming]).then(([, recorded]) => {
      resumed = recorded;
      Module.removeRunDependency('records');
    });
    Module.addRunDependency('link');
    linkRead.then(() => Module.removeRunDependency('link'));
  }],
  print: text => console.log(text),
  printErr: text => console.warn(text),
  onAbort: what => showNotice(`Coilrun stopped: ${what}. Reload the page to play again.`),
};
const program = document.createElement('script');
program.src = 'coilrun.js';
program.onerror = () => showNotice('The game could not be loaded. Reload the page to try again.');
document.body.append(program);
