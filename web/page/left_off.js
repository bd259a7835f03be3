// A game the browser may drop with its tab: the program hands over the session so far each
// time the page hides, and the next visit offers it back, outside the game's own dialogs,
// before the game starts.
const kKey = 'coilrun-left-off';

export function keepLeftOff(recorded) {
  try {
    localStorage.setItem(kKey, JSON.stringify({ at: Date.now(), recorded }));
  } catch {
    // Too large for the browser to keep, or no storage at all: there is nothing to resume.
  }
}

export function forgetLeftOff() {
  try {
    localStorage.removeItem(kKey);
  } catch {
    // No storage: nothing was kept.
  }
}

function leftOff() {
  try {
    const kept = JSON.parse(localStorage.getItem(kKey));
    return kept && typeof kept.recorded === 'string' ? kept : null;
  } catch {
    return null;
  }
}

// Resolves to the recording of the game left off when the player goes on with it, else
// (no such game, or a new one chosen) to null.
export function offerLeftOff() {
  const kept = leftOff();
  if (!kept) return Promise.resolve(null);
  return new Promise(resolve => {
    const layer = document.createElement('div');
    layer.className = 'ended';
    const box = document.createElement('div');
    box.className = 'left-off';
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-label', 'Resume');
    const text = document.createElement('div');
    text.className = 'text';
    const when = new Date(kept.at).toLocaleString();
    text.textContent = `You left a game of Coilrun on ${when}. Go on with it where you left it?`;
    const row = document.createElement('div');
    row.className = 'buttons';
    const answer = (caption, recorded) => {
      const button = document.createElement('button');
      button.className = 'chiselled';
      button.textContent = caption;
      button.addEventListener('click', () => {
        layer.remove();
        if (recorded === null) forgetLeftOff();
        resolve(recorded);
      });
      row.append(button);
      return button;
    };
    const goOn = answer('Go on', kept.recorded);
    answer('New game', null);
    box.append(text, row);
    layer.append(box);
    document.body.append(layer);
    goOn.focus();
  });
}
