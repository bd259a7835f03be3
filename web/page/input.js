// Keys, clicks, game pads and the page's visibility, queued for the program as the window
// would receive them.
import { EventType } from './events.js';

const kArrowKeys = { ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40 };
// The standard mapping's d-pad buttons, in the order of the bits the program reads.
const kPadButtons = [14, 12, 15, 13];
const kPadStart = 9;

export function connectInput({ queue, menu, dialogs, canvas, pause, scale }) {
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
    if (event.key in kArrowKeys) {
      event.preventDefault();
      post(EventType.Key, kArrowKeys[event.key]);
    } else if (/^[a-zA-Z]$/.test(event.key)) {
      post(EventType.Key, event.key.toUpperCase().charCodeAt(0));
    }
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
    const x = Math.floor((event.clientX - box.left) * 552 / box.width);
    const y = Math.floor((event.clientY - box.top) * 356 / box.height);
    post(EventType.Click, x, y);
  });
  canvas.addEventListener('contextmenu', event => event.preventDefault());

  pause.addEventListener('mousedown', event => event.preventDefault());
  pause.addEventListener('click', () => {
    post(EventType.Command, 55, 0);
    // The arrow keys go back to the game.
    canvas.focus();
  });

  document.addEventListener('visibilitychange', () => {
    if (document.hidden) post(EventType.Minimize);
  });

  const padStates = new Map();
  function pollPads() {
    const pads = navigator.getGamepads ? [...navigator.getGamepads()] : [];
    for (const pad of pads) {
      if (!pad || !pad.connected) continue;
      let buttons = 0;
      kPadButtons.forEach((index, bit) => {
        if (pad.buttons[index] && pad.buttons[index].pressed) buttons |= 1 << bit;
      });
      if (pad.buttons[kPadStart] && pad.buttons[kPadStart].pressed) buttons |= 1 << 4;
      const axis = k => Math.max(-32768, Math.min(32767, Math.round((pad.axes[k] || 0) * 32767)));
      const packed = (axis(0) & 0xffff) | ((axis(1) & 0xffff) << 16);
      const state = `${buttons}/${packed}`;
      // A held direction repeats, so the program hears from a pad while anything is held.
      if (state !== padStates.get(pad.index) || buttons !== 0 || packed !== 0) {
        if (!dialogs.isOpen && !menu.isActive && !document.hidden) {
          post(EventType.Pad, pad.index, buttons, packed);
        }
        padStates.set(pad.index, state);
      }
    }
    requestAnimationFrame(pollPads);
  }
  let polling = false;
  window.addEventListener('gamepadconnected', () => {
    if (!polling) requestAnimationFrame(pollPads);
    polling = true;
  });
}
