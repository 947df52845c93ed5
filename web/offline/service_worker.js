// The site's service worker: every file of the site is kept in a cache
// named by the build, so that the site, once visited, runs without a
// network. Each request goes to the network first (a twl.run replaced in the
// folder is taken as before) and to the cache when there is none. A new
// build brings a new cache and the old ones go.
const version = 'BUILD_VERSION';
const files = BUILD_FILES;
const cacheName = `tunwel-${version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tunwel-') && n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

async function answer(request) {
  const cache = await caches.open(cacheName);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (failure) {
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    throw failure;
  }
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin) return;
  event.respondWith(answer(event.request));
});
