// Keys, clicks, game pads and the page's visibility, queued for the program as the window
// would receive them. `controls()` is what the program last said of its controls; returns
// the pads, to be told when that changes.
import { Constants } from './constants.js';
import { EventType } from './events.js';
import { Pads } from './pads.js';

// `keys()`: the keys the game takes, by name, as the program's layout gives them.
export function connectInput({ queue, menu, dialogs, canvas, pause, scale, controls, keys }) {
  const post = (...event) => queue.post(...event);
  let altAlone = false;

  window.addEventListener('keydown', event => {
    if (dialogs.isOpen) return;  // the dialog's own keys
    if (menu.key(event)) {
      event.preventDefault();
      return;
    }
    if (event.key === 'Alt') {
      altAlone = true;
      event.preventDefault();
      return;
    }
    altAlone = false;
    if (event.key === 'F10') {
      event.preventDefault();
      menu.activate(0, false);
      return;
    }
    if (event.altKey && event.key.length === 1) {
      if (menu.openByMnemonic(event.key)) event.preventDefault();
      return;
    }
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.target.closest && event.target.closest('#records, #help-panel, #notice')) return;
    const letter = event.key.length === 1;
    const code = (keys() || {})[letter ? event.key.toUpperCase() : event.key];
    if (code === undefined) return;
    if (!letter) event.preventDefault();  // the arrows would scroll the page
    post(EventType.Key, code);
  });
  window.addEventListener('keyup', event => {
    if (event.key === 'Alt' && altAlone && !dialogs.isOpen) {
      altAlone = false;
      event.preventDefault();
      if (menu.isActive) menu.close();
      else menu.activate(0, false);
    }
  });

  canvas.addEventListener('mousedown', event => {
    if (event.button !== 0) return;
    canvas.focus();
    const box = canvas.getBoundingClientRect();
    const [width, height] = Constants.screen;
    const x = Math.floor((event.clientX - box.left) * width / box.width);
    const y = Math.floor((event.clientY - box.top) * height / box.height);
    post(EventType.Click, x, y);
  });
  canvas.addEventListener('contextmenu', event => event.preventDefault());

  pause.addEventListener('mousedown', event => event.preventDefault());
  pause.addEventListener('click', () => {
    post(EventType.Command, Constants.pauseCommand, 0);
    // The arrow keys go back to the game.
    canvas.focus();
  });

  document.addEventListener('visibilitychange', () => {
    if (document.hidden) post(EventType.Minimize);
  });

  const pads = new Pads(post, () => {
    if (dialogs.isOpen || document.hidden || document.body.classList.contains('replaying')) return 'away';
    const { pause, cursor } = controls();
    if (cursor !== 'play') return 'away';
    if (pause !== 'Pause') return 'paused';
    return menu.isActive ? 'held' : 'play';
  });
  document.addEventListener('visibilitychange', () => pads.update());
  new MutationObserver(() => pads.update()).observe(dialogs.layer, { childList: true });
  return pads;
}
