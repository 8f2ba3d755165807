// The offline copy: every file of this build, cached under the build's content hash and served
// from the cache from then on. Each file is checked against this build's digest before it is
// kept, so no host's caching can put another build's file under this build's name: a copy the
// browser's HTTP cache holds is used only when it is exactly this build's, and fetched again
// from the server (bypassing that cache) when not. Sounds are optional: one missing on the
// server is logged and the rest still installs. A new build waits until the page asks it to
// take over, which the page does as it loads, before anything of the game has started.
const VERSION = 'ghosthunt-@GH_SITE_HASH@';
// { url, sha256 (as fetch's integrity option), optional (may be missing), loose (the page,
// which some hosts rewrite: kept even when its digest differs) }
const FILES = @GH_SITE_FILES@;

async function sri(buffer) {
  const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  let text = '';
  for (const b of bytes) text += String.fromCharCode(b);
  return 'sha256-' + btoa(text);
}

// This build's copy of one file, as a response to keep.
async function fetchChecked(file) {
  let problem = null;
  let loose = null;
  for (const cache of ['default', 'reload']) {
    let response;
    try {
      response = await fetch(new Request(file.url, { cache }));
    } catch (e) {
      problem = e;
      continue;
    }
    if (!response.ok) {
      problem = new Error(response.status + ' ' + response.statusText);
      continue;
    }
    const kept = response.clone();
    if ((await sri(await response.arrayBuffer())) === file.sha256) return kept;
    problem = new Error('not this build\'s copy');
    loose = kept;
  }
  if (file.loose && loose) {
    console.warn('ghosthunt: ' + file.url + ' differs from the build (rewritten by the host?); kept as served');
    return loose;
  }
  throw new Error(file.url + ': ' + (problem && problem.message ? problem.message : problem));
}

async function install() {
  const cache = await caches.open(VERSION);
  const left = [];
  try {
    await Promise.all(FILES.map(async (file) => {
      try {
        await cache.put(file.url, await fetchChecked(file));
      } catch (e) {
        if (!file.optional) throw e;
        left.push(e.message);
      }
    }));
  } catch (e) {
    // Half a copy is no copy: the next visit tries again, and the page keeps the version it has.
    await caches.delete(VERSION);
    console.error('ghosthunt: no offline copy of this build: ' + e.message);
    throw e;
  }
  if (left.length) console.warn('ghosthunt: the offline copy goes without ' + left.join('; '));
}

self.addEventListener('install', (event) => event.waitUntil(install()));

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('ghosthunt-') && k !== VERSION).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page asks a waiting build to take over as it loads. Another window may be in a hunt on the
// build it started with, fetching its pictures as it goes: then the new build waits until that
// window has closed, as a browser lets it by itself.
self.addEventListener('message', (event) => {
  if (event.data !== 'take-over') return;
  const reply = event.ports[0];
  event.waitUntil(self.clients.matchAll({ type: 'window' }).then(async (windows) => {
    const alone = windows.length <= 1;
    if (alone) await self.skipWaiting();
    if (reply) reply.postMessage(alone);
  }));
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
