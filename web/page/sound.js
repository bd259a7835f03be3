// The program's cues, rendered to PCM by its own synthesizer, played through WebAudio.
// Browsers start audio only after the player's first key press or click.
export class Sound {
  constructor(notice) {
    this.notice = notice;
    this.context = null;
    this.failed = false;
    const unlock = () => this.unlock();
    for (const type of ['keydown', 'mousedown', 'touchstart']) {
      window.addEventListener(type, unlock, { capture: true });
    }
  }

  unlock() {
    if (this.failed) return;
    try {
      if (!this.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) throw new Error('this browser has no WebAudio');
        this.context = new Context();
      }
      if (this.context.state === 'suspended') this.context.resume().catch(() => {});
    } catch (error) {
      this.failed = true;
      this.notice(`No sound: ${error.message}. The game plays on silently.`);
    }
  }

  // `samples` is a view into the program's memory: copied at once.
  play(samples, rate) {
    const context = this.context;
    if (!context || context.state !== 'running' || samples.length === 0) return;
    const buffer = context.createBuffer(1, samples.length, rate);
    const channel = buffer.getChannelData(0);
    for (let k = 0; k < samples.length; ++k) channel[k] = samples[k] / 32768;
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start();
  }
}
