// Game pads through the Gamepad API, queued for the program as the window hears them. Only
// listening for pads sets the browser polling them, hundreds of times a second, so the page
// listens only while the game is in play (or paused with a pad in hand, whose Start resumes
// it); with no pad yet it looks for one a second at a time, and it reads the pads on every
// frame only while one is connected.
import { Constants } from './constants.js';
import { EventType } from './events.js';

// The standard mapping's d-pad buttons, in the order of the bits the program reads.
const kPadButtons = [14, 12, 15, 13];
const kPadStart = 9;
// A pad shows itself to a page at its first button press: while there is none, the page
// listens kSearchMs in every kSearchPeriodMs, so a player pressing one is found within that.
const kSearchMs = 1000;
const kSearchPeriodMs = 4000;
// While paused only Start matters, and a slower look is enough for it.
const kPausedLookMs = 100;
// A pad the browser no longer lists for this many looks has gone, event or not.
const kMissingLooks = 30;

export class Pads {
  // `mode()` says what the game is doing: 'play', 'held' (a menu is open: the pads are
  // watched but not heard), 'paused', or 'away' (a dialog, the editor, a replay, a hidden
  // page: no pad input).
  constructor(post, mode) {
    this.post = post;
    this.mode = mode;
    this.listening = false;
    this.searching = false;
    this.searchTimer = 0;
    this.pads = new Map();  // by index: { sent, missing }
    this.frame = 0;
    this.timer = 0;
    this.connected = this.connected.bind(this);
    this.disconnected = this.disconnected.bind(this);
    this.look = this.look.bind(this);
  }

  // Whenever the mode may have changed.
  update() {
    const mode = this.mode();
    const watching = mode === 'play' || mode === 'held';
    this.search(watching && this.pads.size === 0);
    const listen = this.pads.size > 0 ? watching || mode === 'paused' : this.searching;
    if (listen && !this.listening) {
      window.addEventListener('gamepadconnected', this.connected);
      window.addEventListener('gamepaddisconnected', this.disconnected);
      this.listening = true;
      // Pads the browser already knows, from before the page stopped listening.
      for (const pad of navigator.getGamepads ? navigator.getGamepads() : []) {
        if (pad && pad.connected) this.found(pad.index);
      }
    } else if (!listen && this.listening) {
      window.removeEventListener('gamepadconnected', this.connected);
      window.removeEventListener('gamepaddisconnected', this.disconnected);
      this.listening = false;
      // What the pads hold is read afresh on coming back.
      for (const pad of this.pads.values()) pad.sent = '';
    }
    this.schedule(mode);
  }

  search(wanted) {
    if (!wanted) {
      clearTimeout(this.searchTimer);
      this.searchTimer = 0;
      this.searching = false;
    } else if (!this.searchTimer) {
      const turn = () => {
        this.searching = !this.searching;
        this.searchTimer = setTimeout(turn, this.searching ? kSearchMs : kSearchPeriodMs - kSearchMs);
        this.update();
      };
      this.searching = true;
      this.searchTimer = setTimeout(turn, kSearchMs);
    }
  }

  found(index) {
    if (!this.pads.has(index)) this.pads.set(index, { sent: '', missing: 0 });
  }

  connected(event) {
    this.found(event.gamepad.index);
    this.update();
  }

  disconnected(event) {
    this.pads.delete(event.gamepad.index);
    this.update();
  }

  schedule(mode) {
    cancelAnimationFrame(this.frame);
    clearTimeout(this.timer);
    this.frame = 0;
    this.timer = 0;
    if (!this.listening || this.pads.size === 0) return;
    if (mode === 'play' || mode === 'held') this.frame = requestAnimationFrame(this.look);
    else this.timer = setTimeout(this.look, kPausedLookMs);
  }

  look() {
    const mode = this.mode();
    const listed = navigator.getGamepads();
    for (const [index, known] of this.pads) {
      const pad = listed[index];
      if (!pad || !pad.connected) {
        if (++known.missing >= kMissingLooks) this.pads.delete(index);
        continue;
      }
      known.missing = 0;
      let buttons = 0;
      kPadButtons.forEach((button, bit) => {
        if (pad.buttons[button] && pad.buttons[button].pressed) buttons |= 1 << bit;
      });
      if (pad.buttons[kPadStart] && pad.buttons[kPadStart].pressed) buttons |= Constants.padStartBit;
      const axis = k => Math.max(-32768, Math.min(32767, Math.round((pad.axes[k] || 0) * 32767)));
      const packed = (axis(0) & 0xffff) | ((axis(1) & 0xffff) << 16);
      const sent = `${buttons}/${packed}`;
      // A held direction repeats, so the program hears from a pad while anything is held.
      if (sent !== known.sent || buttons !== 0 || packed !== 0) {
        if (mode === 'play' || mode === 'paused') this.post(EventType.Pad, pad.index, buttons, packed);
        known.sent = sent;
      }
    }
    this.update();
  }
}
