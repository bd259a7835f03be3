// Practice: a game started with ?practice=1 rewinds while Backspace is held and keeps no high
// score. The switch below the game starts the page afresh in or out of practice.
import { EventType } from './events.js';

export function practiceAsked() {
  return new URLSearchParams(location.search).get('practice') === '1';
}

export function connectPractice({ button, post, dialogs, practice }) {
  button.setAttribute('aria-pressed', String(practice));
  button.addEventListener('click', () => {
    const query = new URLSearchParams(location.search);
    if (practice) query.delete('practice');
    else query.set('practice', '1');
    const search = query.toString();
    location.href = `${location.pathname}${search ? `?${search}` : ''}`;
  });
  if (!practice) return;
  document.body.classList.add('practice');
  window.addEventListener('keydown', event => {
    if (event.key !== 'Backspace' || dialogs.isOpen) return;
    event.preventDefault();
    if (!event.repeat) post(EventType.Rewind, 1);
  });
  window.addEventListener('keyup', event => {
    if (event.key !== 'Backspace') return;
    event.preventDefault();
    post(EventType.Rewind, 0);
  });
}
