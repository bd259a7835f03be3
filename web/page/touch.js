// Play by touch: swipes on the board and the on-screen direction pad hold an arrow as a game
// pad's d-pad does, so the program's own auto-repeat turns them into the same key presses
// the arrow keys make (a recording cannot tell them apart). In paint mode a tap paints a
// cell and a drag paints every cell it passes, as clicks there would.
import { Constants } from './constants.js';
import { EventType } from './events.js';

const kSlot = -1;              // the pad slot of the touch controls; browser pads count from 0
const kHeldRepostMs = 20;      // how often a held arrow is told again, for the repeat
const kDeadZone = 6;           // game pixels, half a cell: less travel is a tap
// The arrows as a pad's buttons hold them, left, up, right and down, bit by bit.
const [kLeft, kUp, kRight, kDown] = Constants.padArrows;
const kArrows = { left: kLeft, up: kUp, right: kRight, down: kDown };
const bitOf = key => 1 << Constants.padArrows.indexOf(key);

export function connectTouch({ queue, menu, dialogs, canvas, pauseButton, painting, scale }) {
  const post = (...event) => queue.post(...event);
  const accepting = () => !dialogs.isOpen && !menu.isActive && !document.hidden;
  const held = [];  // the arrows held, latest last
  let timer = null;

  function tell() {
    const bits = held.reduce((all, key) => all | bitOf(key), 0);
    if (accepting() || bits === 0) post(EventType.Pad, kSlot, bits, 0);
    if (bits === 0 && timer) {
      clearInterval(timer);
      timer = null;
    } else if (bits !== 0 && !timer) {
      timer = setInterval(tell, kHeldRepostMs);
    }
  }
  function press(key) {
    if (held.includes(key)) return;
    // A release the program missed (a dialog took the input meanwhile) cannot hold this
    // press back: it always starts from nothing held.
    if (held.length === 0) post(EventType.Pad, kSlot, 0, 0);
    held.push(key);
    tell();
  }
  function release(key) {
    const at = held.indexOf(key);
    if (at < 0) return;
    held.splice(at, 1);
    tell();
  }

  // Swipes: an arrow is held once the finger has gone half a cell, and turns when it goes
  // half a cell another way; it is let go when the finger lifts.
  const swipe = { id: null, x: 0, y: 0, key: 0, moved: false, cell: '', painted: null };
  const gamePixel = event => {
    const box = canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) * canvas.width / box.width),
            Math.floor((event.clientY - box.top) * canvas.height / box.height)];
  };
  // Paints the cells from the last point painted to this one, none left out however fast
  // the finger went: a click every half cell along the way, one per cell.
  const paintAt = event => {
    const to = gamePixel(event);
    const from = swipe.painted || to;
    const steps = Math.max(1, Math.ceil(Math.max(Math.abs(to[0] - from[0]), Math.abs(to[1] - from[1])) / kDeadZone));
    for (let step = 1; step <= steps; ++step) {
      const [x, y] = from.map((v, k) => Math.round(v + (to[k] - v) * step / steps));
      const cell = `${Math.floor((x - 6) / 12)},${Math.floor((y - 26) / 12)}`;
      if (cell === swipe.cell) continue;
      swipe.cell = cell;
      post(EventType.Click, x, y);
    }
    swipe.painted = to;
  };
  const direction = (dx, dy) => (Math.abs(dx) >= Math.abs(dy) ? (dx < 0 ? kLeft : kRight) : (dy < 0 ? kUp : kDown));

  canvas.addEventListener('pointerdown', event => {
    if (event.pointerType === 'mouse' || swipe.id !== null) return;
    // No mouse events follow this touch: the board takes it whole.
    event.preventDefault();
    canvas.focus();
    Object.assign(swipe, { id: event.pointerId, x: event.clientX, y: event.clientY, key: 0, moved: false, cell: '', painted: null });
    if (painting()) paintAt(event);
  });
  canvas.addEventListener('pointermove', event => {
    if (event.pointerId !== swipe.id) return;
    if (painting()) {
      paintAt(event);
      return;
    }
    const dx = event.clientX - swipe.x;
    const dy = event.clientY - swipe.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < kDeadZone * scale()) return;
    const key = direction(dx, dy);
    swipe.x = event.clientX;
    swipe.y = event.clientY;
    swipe.moved = true;
    if (key === swipe.key) return;
    if (swipe.key) release(swipe.key);
    swipe.key = key;
    press(key);
  });
  const lift = event => {
    if (event.pointerId !== swipe.id) return;
    swipe.id = null;
    if (swipe.key) {
      release(swipe.key);
    } else if (!swipe.moved && !painting() && event.type === 'pointerup') {
      const [x, y] = gamePixel(event);
      post(EventType.Click, x, y);
    }
  };
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);

  for (const button of document.querySelectorAll('#touch-pad .pad-button')) {
    const key = kArrows[button.dataset.arrow];
    button.addEventListener('pointerdown', event => {
      event.preventDefault();
      press(key);
    });
    for (const end of ['pointerup', 'pointercancel', 'pointerleave']) {
      button.addEventListener(end, () => release(key));
    }
    // Pressed from the keyboard or by an assistive tool: one step.
    button.addEventListener('click', event => {
      if (event.detail !== 0) return;
      press(key);
      release(key);
    });
    button.addEventListener('contextmenu', event => event.preventDefault());
  }

  pauseButton.addEventListener('pointerdown', event => event.preventDefault());
  pauseButton.addEventListener('click', () => {
    post(EventType.Command, Constants.pauseCommand, 0);
    canvas.focus();
  });
}
