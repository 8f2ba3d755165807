// The page: loads the art, fonts and sounds, boots the game in its wasm module, runs it at 30
// frames a second on the display's refresh (or frame by frame for the browser tests, with
// ?test), and carries the game's calls out to WebAudio, the vibrator and localStorage.
import { wasmIntegrity } from './ghosthunt.js';
import { assetsPromise, firstTouch, fontsPromise, host, modulePromise, RECORDS_ITEM, spritesPromise, testMode, titleShown, view } from './first.js';
import { Renderer } from './renderer.js';
import { FIRST_SOUNDS, Sounds } from './audio.js';
import { Input } from './input.js';
import { ComeBack } from './come_back.js';
import { freshSeed, Sharing, watchGate } from './watch.js';

// The longest a touch waits for a hunt's first sounds on a slow line before the game goes on
// without them.
const FIRST_SOUNDS_WAIT_MS = 3000;
// How long the page leaves the main thread free once the title shows, before the rest of the
// art and the sounds come in (decoding and drawing them takes it for long stretches).
const QUIET_AFTER_TITLE_MS = 400;
const params = new URLSearchParams(location.search);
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

let sounds = null;
let vibrator = null;
let sharing = null;
// A replay is heard and felt only when its viewer asks, and saves nothing (watch.js).
const felt = () => !watchGate.active || watchGate.sound;
Object.assign(host, {
  soundPlay: (name, loop) => { if (sounds && felt()) sounds.play(name, loop); },
  soundStop: (name) => { if (sounds) sounds.stop(name); },
  vibrate: (ms) => { if (vibrator && felt()) vibrator(ms); },
  vibrateStop: () => { if (vibrator && felt()) vibrator(0); },
  recordsSave: (text) => (sharing ? sharing.recordsSave(text, saveRecords) : saveRecords(text)),
});

async function start() {
  const canvas = document.getElementById('game');
  const turnNotice = document.getElementById('turn-notice');
  const loading = document.getElementById('loading');
  const assets = await assetsPromise;
  sounds = new Sounds(assets, '');
  if (testMode) sounds.start(); // the tests start from everything loaded
  const firstSounds = sounds.load(FIRST_SOUNDS); // beside the code and the fonts, not after them
  const sprites = await spritesPromise;
  // The tests start from everything loaded; a player sees the title as soon as its own
  // pictures are in, the rest following while it shows.
  const spritesLoaded = testMode ? sprites.load() : null;
  const [m, fonts, shownAhead] = await Promise.all([modulePromise, fontsPromise, titleShown, spritesLoaded]);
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
  const comeBack = new ComeBack(m);
  // When the game pauses and how it comes back is the game's session policy, in the module:
  // the page tells it what the browser said and does what it answers.
  const paused = () => m._gh_session_paused() !== 0;
  const slots = new Map();
  const keySlot = (name) => {
    if (!slots.has(name)) slots.set(name, withString(m, name, (p) => m._gh_key_slot(p)));
    return slots.get(name);
  };
  const input = new Input({ game: m, view, canvas, sounds, debugKeys, keySlot, isPaused: paused });
  input.attach();

  // --- pause: hidden, a phone turned on its side, or waiting for the tap after a hunt was hidden ---
  const HOLD_SOUNDS = 1, RELEASE_INPUT = 2, RESTART_CLOCK = 4, RESUME_SOUNDS = 8;
  const act = (what) => {
    if (what & HOLD_SOUNDS) {
      sounds.pause();
      host.vibrateStop();
    }
    if (what & RELEASE_INPUT) input.releaseAll();
    if (what & RESTART_CLOCK) m._gh_clock_restart(performance.now() * 1000); // the paused time is not owed
    if (what & RESUME_SOUNDS) sounds.resume();
  };
  const checkTurned = () => {
    turned = input.touchDevice && window.innerWidth > window.innerHeight;
    turnNotice.hidden = !turned;
    act(m._gh_session_sideways(turned ? 1 : 0));
  };
  const tellVisibility = () => act(m._gh_session_hidden(hidden ? 1 : 0, input.touchDevice ? 1 : 0));
  const hide = () => {
    hidden = true;
    act(comeBack.pageHidden(input.touchDevice));
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') return hide();
    hidden = false;
    tellVisibility();
  });
  window.addEventListener('pagehide', hide);
  comeBack.attach(() => !hidden && !turned, act);
  window.addEventListener('pageshow', () => {
    hidden = document.visibilityState === 'hidden';
    tellVisibility();
  });
  window.addEventListener('blur', () => act(m._gh_session_blurred()));
  window.addEventListener('resize', checkTurned);
  window.addEventListener('orientationchange', checkTurned);
  if (hidden) tellVisibility();
  checkTurned();

  // --- a hunt's first sounds are in before Play can start one: from the player's first touch
  // or key until they are, no frame runs, so the press waits for them ---
  let firstSoundsIn = false;
  firstSounds.then(() => { firstSoundsIn = true; });
  // (The first touch is noted from the moment the page has its first script: the title may
  // show, and be touched, before the game boots.)
  const holdingForSounds = () => {
    if (firstSoundsIn || firstTouch.at < 0) return false;
    if (performance.now() - firstTouch.at < FIRST_SOUNDS_WAIT_MS) return true;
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
    act(m._gh_session_after_frames());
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
  if (!shownAhead) performance.mark('ghosthunt-first-frame'); // the benchmarks' end point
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
