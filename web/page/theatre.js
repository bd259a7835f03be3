// The replay theatre's strip below the game while a replay is watched: the timeline with its
// marks, play/pause, the speed, and the watcher's keys. The program decides everything; the
// strip shows what it says and queues what the watcher asks.
import { Constants } from './constants.js';
import { EventType } from './events.js';

const Key = Constants.theatreKeys;

// The watcher's keys, by the browser's key names.
const kKeys = {
  ' ': Key.PlayPause, Home: Key.ToStart, End: Key.ToEnd, ArrowLeft: Key.Back, ArrowRight: Key.Forward,
  ',': Key.TickBack, '.': Key.TickOn, '-': Key.Slower, '[': Key.Slower, '+': Key.Faster, '=': Key.Faster,
  ']': Key.Faster, Escape: Key.StopWatching,
};

function clock(ms) {
  const seconds = Math.floor(ms / 1000);
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}

export class Theatre {
  // `notice(text)` tells the watcher something without holding up the replay.
  constructor(box, post, notice) {
    this.box = box;
    this.post = post;
    this.notice = notice;
    // What the program last showed; null while no replay is watched. Tests read it.
    this.strip = null;
    this.playPause = box.querySelector('#theatre-play');
    this.timeline = box.querySelector('#theatre-timeline');
    this.marks = box.querySelector('#theatre-marks');
    this.played = box.querySelector('#theatre-played');
    this.time = box.querySelector('#theatre-time');
    this.speed = box.querySelector('#theatre-speed');
    const press = key => () => post(EventType.TheatreKey, key);
    this.playPause.addEventListener('click', press(Key.PlayPause));
    box.querySelector('#theatre-slower').addEventListener('click', press(Key.Slower));
    box.querySelector('#theatre-faster').addEventListener('click', press(Key.Faster));
    box.querySelector('#theatre-stop').addEventListener('click', press(Key.StopWatching));
    box.addEventListener('mousedown', event => {
      if (event.target.closest('button')) event.preventDefault();
    });
    this.timeline.addEventListener('pointerdown', event => {
      if (event.button !== 0) return;
      this.timeline.setPointerCapture(event.pointerId);
      this.seek(event);
    });
    this.timeline.addEventListener('pointermove', event => {
      if (this.timeline.hasPointerCapture(event.pointerId)) this.seek(event);
    });
    // Ahead of the game's own keys and the replay's windows: while watching, the keys are
    // the theatre's.
    window.addEventListener('keydown', event => {
      if (!this.strip || event.ctrlKey || event.metaKey || event.altKey) return;
      if (event.target.closest && event.target.closest('#records, #help-panel, #notice')) return;
      const key = kKeys[event.key];
      if (key === undefined) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      post(EventType.TheatreKey, key);
    }, { capture: true });
  }

  seek(event) {
    const box = this.timeline.getBoundingClientRect();
    const at = Math.min(Math.max((event.clientX - box.left) / box.width, 0), 1);
    this.post(EventType.TheatreSeek, Math.round(at * Constants.theatreSeekUnits));
  }

  // `strip` as TheatreStripJson gives it, or null to hide the strip.
  show(strip) {
    const marksChanged = JSON.stringify(strip && strip.marks) !== JSON.stringify(this.strip && this.strip.marks);
    const ended = shown => shown && shown.atEnd && shown.paused;
    if (ended(strip) && !ended(this.strip)) {
      this.notice('The replay has ended: Home watches it again, Escape hands you the game from here.');
    }
    this.strip = strip;
    this.box.hidden = !strip;
    if (!strip) return;
    this.playPause.textContent = strip.paused ? 'Play' : 'Pause';
    this.played.style.width = `${strip.at * 100}%`;
    this.time.textContent = `${clock(strip.positionMs)} / ${clock(strip.lengthMs)}`;
    this.speed.textContent = strip.speed;
    this.timeline.setAttribute('aria-valuenow', String(Math.round(strip.at * 100)));
    if (!marksChanged) return;
    this.marks.replaceChildren(...strip.marks.map(mark => {
      const tick = document.createElement('div');
      tick.className = `mark ${mark.kind}`;
      tick.style.left = `${mark.at * 100}%`;
      return tick;
    }));
  }
}
