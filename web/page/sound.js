// The program's cues, rendered to PCM by its own synthesizer, played through WebAudio.
// Browsers start audio only after the player's first key press or click. A second after the
// last cue the audio stops, so a quiet game keeps no sound device busy; stopping it between
// the steps of a walk would cost more than it saves.
const kIdleAfterMs = 1000;

export class Sound {
  constructor(notice) {
    this.notice = notice;
    this.context = null;
    this.failed = false;
    this.idleTimer = null;
    this.gestures = ['keydown', 'mousedown', 'touchstart'];
    this.unlock = this.unlock.bind(this);
    for (const type of this.gestures) window.addEventListener(type, this.unlock, { capture: true });
  }

  // The first key press or click; once is enough.
  unlock() {
    for (const type of this.gestures) window.removeEventListener(type, this.unlock, { capture: true });
    try {
      if (!this.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) throw new Error('this browser has no WebAudio');
        // Cues are short and need no low latency: larger buffers wake the audio less often.
        this.context = new Context({ latencyHint: 'playback' });
      }
      if (this.context.state === 'suspended') this.context.resume().catch(() => {});
      this.idleSoon(0);
    } catch (error) {
      this.failed = true;
      this.notice(`No sound: ${error.message}. The game plays on silently.`);
    }
  }

  idleSoon(soundMs) {
    clearTimeout(this.idleTimer);
    this.idleTimer = setTimeout(() => {
      if (this.context && this.context.state === 'running') this.context.suspend().catch(() => {});
    }, soundMs + kIdleAfterMs);
  }

  // `samples` is a view into the program's memory: copied at once.
  play(samples, rate) {
    const context = this.context;
    if (!context || context.state === 'closed' || samples.length === 0) return;
    // A source started on a suspended context sounds as soon as it has resumed.
    if (context.state === 'suspended') context.resume().catch(() => {});
    this.idleSoon(1000 * samples.length / rate);
    const buffer = context.createBuffer(1, samples.length, rate);
    const channel = buffer.getChannelData(0);
    for (let k = 0; k < samples.length; ++k) channel[k] = samples[k] / 32768;
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start();
  }
}
