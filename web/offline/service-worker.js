// Keeps the whole site in one cache named for its build, so that after one visit the game
// starts with no network. A new build is a new worker (its list below differs): it fills a
// cache of its own, takes over at once and drops the caches of older builds.
const kCache = `coilrun-${kVersion}`;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(kCache)
    .then(cache => cache.addAll(kFiles.map(file => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith('coilrun-') && name !== kCache)
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The site's own files from the cache (whatever the address's query says, ?scale=2 say,
// and for a HEAD request too); anything else, or a file the cache lacks, from the network.
self.addEventListener('fetch', event => {
  const request = event.request;
  if (!['GET', 'HEAD'].includes(request.method) || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
    .then(cache => cache.match(request, { ignoreSearch: true, ignoreMethod: true }))
    .then(kept => kept || fetch(request)));
});
