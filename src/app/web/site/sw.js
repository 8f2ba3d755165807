// The offline copy: every file of this build, cached under the build's content hash. Each file
// is checked against this build's digest before it is kept, so no host's caching can put another
// build's file under this build's name: a copy the browser's HTTP cache holds is used only when
// it is exactly this build's, and fetched again from the server (bypassing that cache) when not.
// Sounds are optional: one missing on the server is logged and the rest still installs.
//
// Every page runs the build it loaded with, whole: a page load is served from the newest build
// installed whole, and the page is pinned to it, so all it fetches later (pictures, sounds) comes
// from that same build even when a newer one has installed meanwhile, or a newer worker has
// taken over. A new build therefore takes effect at the next load, never in a hunt, whenever the
// browser lets the new worker take over.
const VERSION = 'ghosthunt-@GH_SITE_HASH@';
// { url, sha256 (as fetch's integrity option), optional (may be missing), loose (the page,
// which some hosts rewrite: kept even when its digest differs) }
const FILES = @GH_SITE_FILES@;
// Shared by every worker of the site, old or new (and kept when one is stopped): "installed/V"
// for each build V installed whole (its time), "page/ID" for the build each open page runs.
const BOOK = 'ghosthunt:book';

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

const bookKey = (kind, name) => new URL(kind + '/' + encodeURIComponent(name), self.registration.scope).href;
const bookName = (request) => decodeURIComponent(new URL(request.url).pathname.split('/').pop());

async function bookEntries(book, kind) {
  const prefix = new URL(kind + '/', self.registration.scope).href;
  const out = [];
  for (const request of await book.keys()) {
    if (request.url.startsWith(prefix)) out.push({ name: bookName(request), value: await (await book.match(request)).text() });
  }
  return out;
}

// The newest build installed whole (this worker's own when the book knows none).
async function newestBuild(book) {
  let best = null;
  for (const e of await bookEntries(book, 'installed')) {
    if (!best || Number(e.value) > Number(best.value)) best = e;
  }
  return best ? best.name : VERSION;
}

async function pinnedBuild(book, clientId) {
  const hit = clientId ? await book.match(bookKey('page', clientId)) : undefined;
  return hit ? hit.text() : null;
}

// Lets go of the pins of closed pages, and of every build no open page runs that is not the
// newest (nor this worker's own). A build still installing is not in the book yet, so stays.
async function prune(book, keepPage) {
  const open = new Set((await self.clients.matchAll({ type: 'window', includeUncontrolled: true })).map((c) => c.id));
  if (keepPage) open.add(keepPage);
  const inUse = new Set([VERSION, await newestBuild(book)]);
  for (const pin of await bookEntries(book, 'page')) {
    if (open.has(pin.name)) inUse.add(pin.value);
    else await book.delete(bookKey('page', pin.name));
  }
  for (const build of await bookEntries(book, 'installed')) {
    if (inUse.has(build.name)) continue;
    await caches.delete(build.name);
    await book.delete(bookKey('installed', build.name));
  }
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
    // Half a copy is no copy: the next visit tries again, and the pages keep the build they have.
    await caches.delete(VERSION);
    console.error('ghosthunt: no offline copy of this build: ' + e.message);
    throw e;
  }
  if (left.length) console.warn('ghosthunt: the offline copy goes without ' + left.join('; '));
  const book = await caches.open(BOOK);
  await book.put(bookKey('installed', VERSION), new Response(String(Date.now())));
  // The pages open now keep their builds (pinned), so this worker may take over at once.
  await self.skipWaiting();
}

self.addEventListener('install', (event) => event.waitUntil(install()));

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const book = await caches.open(BOOK);
    const known = new Set((await bookEntries(book, 'installed')).map((e) => e.name));
    // Copies kept by a worker from before the book.
    for (const name of await caches.keys()) {
      if (name.startsWith('ghosthunt-') && name !== VERSION && !known.has(name)) await caches.delete(name);
    }
    // A page loaded before any worker (the first visit) runs what the server had then: this build.
    for (const client of await self.clients.matchAll({ type: 'window', includeUncontrolled: true })) {
      if (!(await pinnedBuild(book, client.id))) await book.put(bookKey('page', client.id), new Response(VERSION));
    }
    await self.clients.claim();
    await prune(book);
  })());
});

async function whichBuild(event) {
  const book = await caches.open(BOOK);
  if (event.request.mode !== 'navigate') return (await pinnedBuild(book, event.clientId)) || newestBuild(book);
  const build = await newestBuild(book);
  if (event.resultingClientId) {
    await book.put(bookKey('page', event.resultingClientId), new Response(build));
    event.waitUntil(prune(book, event.resultingClientId).catch((e) => console.warn('ghosthunt: ' + e)));
  }
  return build;
}

async function respond(event) {
  const request = event.request;
  const navigation = request.mode === 'navigate';
  let build;
  try {
    build = await whichBuild(event);
  } catch (e) {
    // Storage full or gone: the network, as without a worker.
    console.warn('ghosthunt: ' + e);
    return fetch(request);
  }
  // The page's switches (?seed, ?test) do not change the file.
  const hit = await caches.match(request, { cacheName: build, ignoreSearch: true }) ||
              (navigation ? await caches.match('./', { cacheName: build }) : undefined);
  // Not in the copy (a sound the server lacked): from the network, if there is one.
  return hit || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(respond(event));
});
