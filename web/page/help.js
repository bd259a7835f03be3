// The help pages beside the game, in a panel that leaves the game playable.
export class Help {
  constructor(panel, frame, closeButton) {
    this.panel = panel;
    this.frame = frame;
    this.available = false;
    closeButton.addEventListener('click', () => {
      this.panel.hidden = true;
      document.body.classList.remove('help-open');
      document.getElementById('screen').focus();
    });
    fetch('help/index.html', { method: 'HEAD' })
      .then(response => { this.available = response.ok; })
      .catch(() => { this.available = false; });
  }

  show(file) {
    if (!this.available) return false;
    this.frame.src = `help/${file}`;
    this.panel.hidden = false;
    document.body.classList.add('help-open');
    return true;
  }
}
