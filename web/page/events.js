// What the page queues for the program, by the numbers of web/page_bridge.h.
import { Constants } from './constants.js';

export const EventType = Constants.eventTypes;

// The queue the program reads, and a way for it to sleep until something arrives.
export class EventQueue {
  constructor() {
    this.events = [];
    this.wake = null;
  }

  post(type, a = 0, b = 0, c = 0) {
    if (!Number.isInteger(type)) throw new Error(`no such event: ${type}`);
    this.events.push([type, a, b, c]);
    if (this.wake) this.wake();
  }

  shift() {
    return this.events.shift();
  }

  waitForEvent(ms) {
    if (this.events.length > 0) return Promise.resolve();
    return new Promise(resolve => {
      const timer = setTimeout(() => { this.wake = null; resolve(); }, ms);
      this.wake = () => { clearTimeout(timer); this.wake = null; resolve(); };
    });
  }
}
