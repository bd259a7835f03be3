// The help pages in a panel that leaves the game in sight: beside it where the page is
// wide enough, else below it (and below the touch controls). Where neither has room, the
// panel covers the game, which pauses as it does when the page is hidden.
const kNarrowest = 280;  // CSS pixels of help that still read
const kLowest = 200;
const kGap = 8;

export class Help {
  constructor(panel, frame, closeButton, covering) {
    this.panel = panel;
    this.frame = frame;
    this.covering = covering;
    this.available = false;
    closeButton.addEventListener('click', () => {
      this.panel.hidden = true;
      document.body.classList.remove('help-open');
      document.getElementById('screen').focus();
    });
    fetch('help/index.html', { method: 'HEAD' })
      .then(response => { this.available = response.ok; })
      .catch(() => { this.available = false; });
    window.addEventListener('resize', () => {
      if (!this.panel.hidden) this.place();
    });
  }

  show(file) {
    if (!this.available) return false;
    this.frame.src = `help/${file}`;
    this.panel.hidden = false;
    document.body.classList.add('help-open');
    this.place();
    return true;
  }

  place() {
    const page = document.documentElement;
    const game = document.getElementById('window').getBoundingClientRect();
    const controls = document.getElementById('touch-controls');
    const bottom = controls.hidden || getComputedStyle(controls).position === 'fixed'
      ? game.bottom : Math.max(game.bottom, controls.getBoundingClientRect().bottom);
    const beside = page.clientWidth - game.right - 2 * kGap;
    const below = page.clientHeight - bottom - 2 * kGap;
    let box;
    if (beside >= kNarrowest) {
      box = { left: game.right + kGap, top: kGap, width: Math.min(640, beside), bottom: kGap };
    } else if (below >= kLowest) {
      box = { left: kGap, top: bottom + kGap, right: kGap, bottom: kGap };
    } else {
      box = { left: 0, top: 0, right: 0, bottom: 0 };
      this.covering();
    }
    this.panel.style.inset = 'auto';
    for (const [side, value] of Object.entries(box)) this.panel.style[side] = `${value}px`;
  }
}
