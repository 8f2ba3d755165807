// The offline copy: every file of the site, cached under the site's content hash on the first
// visit and served from the cache from then on; a new build (a new hash) replaces the old set.
const VERSION = 'ghosthunt-@GH_SITE_HASH@';
const FILES = @GH_SITE_FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('ghosthunt-') && k !== VERSION).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(VERSION).then(async (cache) => {
    // The page's switches (?seed, ?test) do not change the file.
    const hit = await cache.match(request, { ignoreSearch: true }) ||
                (request.mode === 'navigate' ? await cache.match('./', { ignoreSearch: true }) : undefined);
    return hit || fetch(request);
  }));
});
