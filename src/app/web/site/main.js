// The page: loads the art, fonts and sounds, boots the game in its wasm module, runs it at 30
// frames a second on the display's refresh (or frame by frame for the browser tests, with
// ?test), and carries the game's calls out to WebAudio, the vibrator and localStorage.
import createGhostHunt, { assetsIntegrity, wasmIntegrity } from './ghosthunt.js';
import { View } from './view.js';
import { SpriteBank } from './sprites.js';
import { Renderer } from './renderer.js';
import { FIRST_SOUNDS, Sounds } from './audio.js';
import { Input } from './input.js';
import { ComeBack } from './come_back.js';
import { freshSeed, Sharing, watchGate } from './watch.js';

const RECORDS_ITEM = 'ghosthunt.recordes.ini';
// The longest a touch waits for a hunt's first sounds on a slow line before the game goes on
// without them.
const FIRST_SOUNDS_WAIT_MS = 3000;
// How long the page leaves the main thread free once the title shows, before the rest of the
// art and the sounds come in (decoding and drawing them takes it for long stretches).
const QUIET_AFTER_TITLE_MS = 400;
const params = new URLSearchParams(location.search);
const testMode = params.has('test');
const debugKeys = params.has('debugkeys');
const seedText = params.get('seed') || '';

let readyResolve, readyReject;
const ready = new Promise((resolve, reject) => { readyResolve = resolve; readyReject = reject; });
if (testMode) {
  window.ghTest = {
    ready,
    step: () => { throw new Error('not ready'); },
    dump: () => { throw new Error('not ready'); },
    records: () => readRecords(),
    canvasRect: () => null,
  };
}

// Whether the item could not be read this visit (getItem threw): the records it may hold are
// out of reach, so the page plays on with the defaults and never writes over them.
let recordsUnread = false;
let recordsSkipTold = false;

function readRecords() {
  try {
    return window.localStorage.getItem(RECORDS_ITEM);
  } catch (e) {
    if (!recordsUnread) {
      console.warn('ghosthunt: cannot read the records (' + (e && e.name ? e.name : e) +
                   '); this visit plays with the defaults and will not save over them');
    }
    recordsUnread = true;
    return null;
  }
}

function saveRecords(text) {
  if (recordsUnread) {
    if (!recordsSkipTold) console.warn('ghosthunt: records not saved: they could not be read this visit');
    recordsSkipTold = true;
    return false;
  }
  try {
    window.localStorage.setItem(RECORDS_ITEM, text);
    return true;
  } catch (e) {
    console.warn('ghosthunt: could not save the records (' + (e && e.name ? e.name : e) +
                 '); this visit plays on with them');
    return false;
  }
}

// The text as UTF-8 in the module's memory for the call, with its length in bytes: a NUL
// inside it is part of the text, as it is in a file.
function withString(m, text, use) {
  const length = m.lengthBytesUTF8(text);
  const p = m._malloc(length + 1);
  m.stringToUTF8(text, p, length + 1);
  try {
    return use(p, length);
  } finally {
    m._free(p);
  }
}

async function loadFonts(assets) {
  const fonts = {};
  await Promise.all(Object.entries(assets.fonts || {}).map(async ([name, f]) => {
    fonts[name] = { family: f.family, size: f.size };
    try {
      const face = new FontFace(f.family, 'url(' + f.file + ')');
      await face.load();
      document.fonts.add(face);
    } catch (e) {
      console.warn('ghosthunt: cannot load font ' + name + ': ' + e);
    }
  }));
  return fonts;
}

// --- loading: one build, whole ---
// The loader (ghosthunt.js) carries the digests of the wasm and of assets.json it was built
// with, and both are fetched with them: a host's cache holding another build's copy of either
// cannot pair this loader with it (a mismatched wasm crashes at once, "memory access out of
// bounds"). Each file is fetched once, by the page itself: a <link rel=preload as=fetch> is not
// taken up by every engine's fetch(), and was downloaded twice.
const REFRESHED_ITEM = 'ghosthunt.refreshed';

class MixedBuildError extends Error {}

async function fetchThisBuild(path, integrity) {
  try {
    return await fetch(path, { integrity });
  } catch (e) {
    // Another build's copy in the HTTP cache (or a lost connection): once more from the server.
    console.warn('ghosthunt: ' + path + ' is not this build\'s copy here, or did not come (' + e +
                 '); fetching it again');
  }
  try {
    return await fetch(path, { integrity, cache: 'reload' });
  } catch (e) {
    throw new MixedBuildError(path + ': ' + e);
  }
}

// The server holds another build than the page's own code (the HTTP cache keeps older scripts):
// every file this page loaded is fetched afresh into the HTTP cache and the page loads once
// more. A second time in a row, the server's own files disagree (an update half-way through).
async function recoverFromMixedBuild(e) {
  let refreshedBefore = true; // without storage, no second try either
  try {
    refreshedBefore = sessionStorage.getItem(REFRESHED_ITEM) !== null;
    sessionStorage.removeItem(REFRESHED_ITEM);
  } catch (ignored) {
    /* storage switched off */
  }
  console.warn('ghosthunt: this page\'s code is not the server\'s build (' + e.message + ')');
  if (!refreshedBefore) {
    const urls = new Set([location.href.split('#')[0], new URL('ghosthunt.wasm', location.href).href,
      new URL('assets.json', location.href).href]);
    for (const entry of performance.getEntriesByType('resource')) {
      if (new URL(entry.name).origin === location.origin) urls.add(entry.name);
    }
    await Promise.all([...urls].map((url) => fetch(url, { cache: 'reload' })));
    sessionStorage.setItem(REFRESHED_ITEM, '1');
    location.reload();
    return new Promise(() => {}); // the page goes
  }
  throw new Error('its files on this site are from two different versions (an update may be ' +
                  'on its way); reload the page in a few minutes');
}

function registerServiceWorker() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  const hadOne = Boolean(navigator.serviceWorker.controller);
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
    // A new build is looked for on every load (a browser of its own accord waits until the
    // worker has idled a while); it installs in the background, and this page keeps running the
    // build it loaded with (the worker pins it), so the new one shows from the next load.
    .then((registration) => (hadOne ? registration.update() : undefined))
    .catch((e) => console.warn('ghosthunt: no offline copy: ' + e));
}

// Asked for before anything else: the code and the fonts are what the first frame waits on
// longest; the sounds are fetched once the title shows.
let sounds = null;
let vibrator = null;
let sharing = null;
// A replay is heard and felt only when its viewer asks, and saves nothing (watch.js).
const felt = () => !watchGate.active || watchGate.sound;
const host = {
  soundPlay: (name, loop) => { if (sounds && felt()) sounds.play(name, loop); },
  soundStop: (name) => { if (sounds) sounds.stop(name); },
  vibrate: (ms) => { if (vibrator && felt()) vibrator(ms); },
  vibrateStop: () => { if (vibrator && felt()) vibrator(0); },
  recordsSave: (text) => (sharing ? sharing.recordsSave(text, saveRecords) : saveRecords(text)),
};
const loaded = (async () => {
  try {
    const [wasm, assets] = await Promise.all([
      fetchThisBuild('ghosthunt.wasm', wasmIntegrity).then((res) => res.arrayBuffer()),
      fetchThisBuild('assets.json', assetsIntegrity).then((res) => res.json()),
    ]);
    try { sessionStorage.removeItem(REFRESHED_ITEM); } catch (ignored) { /* no storage */ }
    return { wasm, assets };
  } catch (e) {
    if (e instanceof MixedBuildError) return recoverFromMixedBuild(e);
    throw e;
  }
})();
const modulePromise = loaded.then(({ wasm }) => createGhostHunt({ host, wasmBinary: wasm }));
const assetsPromise = loaded.then(({ assets }) => assets);

async function start() {
  const canvas = document.getElementById('game');
  const turnNotice = document.getElementById('turn-notice');
  const loading = document.getElementById('loading');
  const view = new View(canvas);
  view.update();

  const assets = await assetsPromise;
  const fontsPromise = loadFonts(assets);
  sounds = new Sounds(assets, '');
  if (testMode) sounds.start(); // the tests start from everything loaded
  const firstSounds = sounds.load(FIRST_SOUNDS); // beside the code and the fonts, not after them
  const sprites = new SpriteBank(assets, '');
  sprites.setRaster(view.raster);
  if (!testMode && Array.isArray(assets.firstFrame)) sprites.drawAhead(assets.firstFrame);
  // The tests start from everything loaded; a player sees the title as soon as its own
  // pictures are in, the rest following while it shows.
  const spritesLoaded = testMode ? sprites.load() : null;
  const [m, fonts] = await Promise.all([modulePromise, fontsPromise, spritesLoaded]);
  // The game's timing of its sounds does not wait for the speaker, and a sound asked for before
  // it is ready is simply not heard: a hunt's first sounds are decoded before Play can start
  // one (below), the rest while the title shows. (The tests wait for all.)
  if (testMode) await sounds.load();
  // navigator.vibrate looked up now: a test replaces it before the page's script runs.
  vibrator = navigator.vibrate ? (p) => navigator.vibrate(p) : null;

  // Always seeded, so that every hunt can be played again from its script.
  const bootOwn = () => withString(m, seedText || freshSeed(), (seed) =>
    withString(m, readRecords() || '', (records, length) => m._gh_boot(seed, records, length, testMode ? 1 : 0)));
  bootOwn();

  const renderer = new Renderer(canvas, view, sprites, fonts, m);
  // Less flashing for a player who asks the system for reduced motion.
  const lessMotion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
  const applyMotion = () => m._gh_reduce_flashing(lessMotion && lessMotion.matches ? 1 : 0);
  applyMotion();
  if (lessMotion && lessMotion.addEventListener) lessMotion.addEventListener('change', applyMotion);
  else if (lessMotion && lessMotion.addListener) lessMotion.addListener(applyMotion);
  let hidden = document.visibilityState === 'hidden';
  let turned = false;
  let soundsHeld = false; // sounds resume once the first frame after a pause has run
  const comeBack = new ComeBack(m, () => input.touchDevice);
  const paused = () => hidden || turned || comeBack.waiting();
  const slots = new Map();
  const keySlot = (name) => {
    if (!slots.has(name)) slots.set(name, withString(m, name, (p) => m._gh_key_slot(p)));
    return slots.get(name);
  };
  const input = new Input({ game: m, view, canvas, sounds, debugKeys, keySlot, isPaused: paused });
  input.attach();

  // --- pause: hidden, or a phone turned on its side ---
  let wasPaused = paused();
  const pauseChanged = () => {
    const now = paused();
    if (now === wasPaused) return;
    wasPaused = now;
    if (now) {
      sounds.pause();
      host.vibrateStop();
      input.releaseAll();
    } else {
      soundsHeld = true;
      m._gh_clock_restart(performance.now() * 1000); // the paused time is not owed
    }
  };
  const checkTurned = () => {
    turned = input.touchDevice && window.innerWidth > window.innerHeight;
    turnNotice.hidden = !turned;
    pauseChanged();
  };
  const hide = () => {
    hidden = true;
    comeBack.pageHidden(m._gh_in_hunt() !== 0);
    pauseChanged();
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') return hide();
    hidden = false;
    pauseChanged();
  });
  window.addEventListener('pagehide', hide);
  comeBack.attach(() => !hidden && !turned, pauseChanged);
  window.addEventListener('pageshow', () => {
    hidden = document.visibilityState === 'hidden';
    pauseChanged();
  });
  window.addEventListener('blur', () => { if (!paused()) input.releaseAll(); });
  window.addEventListener('resize', checkTurned);
  window.addEventListener('orientationchange', checkTurned);
  checkTurned();

  // --- a hunt's first sounds are in before Play can start one: from the player's first touch
  // or key until they are, no frame runs, so the press waits for them ---
  let firstSoundsIn = false;
  firstSounds.then(() => { firstSoundsIn = true; });
  let touchedAt = -1;
  const touched = () => { if (touchedAt < 0) touchedAt = performance.now(); };
  for (const type of ['pointerdown', 'touchstart', 'keydown']) window.addEventListener(type, touched, true);
  const holdingForSounds = () => {
    if (firstSoundsIn || touchedAt < 0) return false;
    if (performance.now() - touchedAt < FIRST_SOUNDS_WAIT_MS) return true;
    firstSoundsIn = true; // too slow a line: the game goes on without them
    return false;
  };

  // --- the back key: in a hunt, the system's back gesture comes back to the page as a popped
  // history entry pushed when the hunt began; on the title it leaves, as any back does ---
  let huntEntry = false;
  let ownBacks = 0; // history.back() calls of our own whose popstate is not the player's
  window.addEventListener('popstate', () => {
    if (ownBacks > 0) {
      ownBacks--;
      return;
    }
    if (huntEntry) {
      huntEntry = false;
      if (!paused()) input.backKey();
    }
  });
  let leaving = false;
  const afterFrames = () => {
    if (watchGate.active) return; // a replay's screens are not the player's own
    if (m._gh_ended()) {
      // The player ended the game (back on the title): leave the page as a back would.
      if (!testMode && !leaving) {
        leaving = true;
        sounds.pause();
        if (huntEntry) ownBacks++;
        history.back();
        // Nothing to go back to: start afresh rather than show a dead page.
        setTimeout(() => location.reload(), 600);
      }
      return;
    }
    const inHunt = m._gh_in_hunt() !== 0;
    if (inHunt && !huntEntry) {
      history.pushState({ ghosthunt: 'hunt' }, '');
      huntEntry = true;
    } else if (!inHunt && huntEntry) {
      huntEntry = false;
      ownBacks++;
      history.back();
    }
  };

  const runFrames = (n) => {
    const frame = m._gh_step(n);
    if (soundsHeld) {
      sounds.resume();
      soundsHeld = false;
    }
    afterFrames();
    sharing.afterFrames(frame);
    return frame;
  };

  sharing = new Sharing({
    m,
    keepEvents: testMode ? 1 : 0,
    bootOwn,
    withBytes: (bytes, use) => {
      const p = m._malloc(bytes.length + 1);
      m.HEAPU8.set(bytes, p);
      try { return use(p, bytes.length); } finally { m._free(p); }
    },
    onReboot: () => {
      for (const name of [...sounds.voices.keys()]) sounds.halt(name);
      m._gh_clock_restart(performance.now() * 1000);
      renderer.render();
    },
  });
  sharing.attach();

  if (testMode) sprites.warm(); // a player's pictures are drawn ahead once the title shows
  registerServiceWorker();

  // The game on the display's refresh, at 30 frames a second of its own clock.
  const runLoop = () => {
    renderer.measureFrames(); // a device too slow for a sharp canvas gets a plainer one
    let drawnVersion = view.version;
    m._gh_clock_restart(performance.now() * 1000);
    const tick = () => {
      requestAnimationFrame(tick);
      const viewChanged = view.update();
      if (paused()) {
        // Back on the screen, waiting for the tap: the paused picture, drawn when it changes.
        if (comeBack.waiting() && !hidden && !turned && (comeBack.needsDrawing || viewChanged)) {
          comeBack.needsDrawing = false;
          renderer.render();
        }
        return;
      }
      if (holdingForSounds()) {
        m._gh_clock_restart(performance.now() * 1000); // the wait is not owed either
        return;
      }
      const due = m._gh_clock_advance(performance.now() * 1000);
      if (due > 0) runFrames(due);
      // Each game frame is drawn once and shown until the next.
      if (due > 0 || viewChanged || drawnVersion !== view.version) {
        drawnVersion = view.version;
        renderer.render();
      }
    };
    requestAnimationFrame(tick);
  };

  if (testMode) {
    Object.assign(window.ghTest, {
      // From here on the page plays in real time, as in play (the frame benchmark).
      run: () => runLoop(),
      // While paused (hidden, or a phone on its side) no frame runs, as in play.
      step(n) {
        view.update();
        const frame = paused() ? m._gh_step(0) : runFrames(Math.max(0, n | 0));
        renderer.render();
        return frame;
      },
      dump(what) {
        return JSON.parse(withString(m, String(what), (p) => m.UTF8ToString(m._gh_dump(p))));
      },
      canvasRect: () => view.playRect(),
      build: wasmIntegrity, // which build runs: its wasm was checked against it
      sharing,
    });
    await sharing.openFromLocation();
    loading.hidden = true;
    readyResolve();
    return;
  }

  // A shared hunt's link is watched from its first frame on.
  await sharing.openFromLocation();
  // The first frame runs now, to learn which pictures it needs.
  runFrames(1);
  await sprites.load(renderer.spriteFrames());
  renderer.render();
  loading.hidden = true;
  performance.mark('ghosthunt-first-frame'); // the benchmarks' end point
  runLoop();
  readyResolve();
  // The rest of the art and the sounds once the title is on the screen (the audio output too),
  // every picture drawn ahead at the screen's scale as it comes in; the page keeps still a moment
  // first, so that the title's frame reaches the screen and a touch on it is answered at once.
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => {
    sounds.start();
    sprites.warm();
    sprites.loadGradually().then(() => sounds.load());
  }, QUIET_AFTER_TITLE_MS)));
}

start().catch((e) => {
  console.error('ghosthunt: ' + (e && e.stack ? e.stack : e));
  const loading = document.getElementById('loading');
  loading.hidden = false;
  loading.textContent = 'Ghost Hunt could not start: ' + (e && e.message ? e.message : e);
  readyReject(e);
});
