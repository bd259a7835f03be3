// After one visit the page plays with no network: its service worker (sw.js, made with the
// build) keeps the whole site.
export function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch(error => {
    console.warn(`Coilrun will not start without a network: ${error.message}`);
  });
}
