// After one visit the page plays with no network: its service worker (sw.js, made with the
// build) keeps the whole site. A new build's worker takes over at once, for the next load;
// the player is told, since the page on screen is still the old one.
export function keepForOffline(tell) {
  if (!('serviceWorker' in navigator)) return;
  const hadWorker = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (hadWorker) tell('A new version of Coilrun is ready: reload the page to play it.');
  });
  navigator.serviceWorker.register('sw.js').catch(error => {
    console.warn(`Coilrun will not start without a network: ${error.message}`);
  });
}
