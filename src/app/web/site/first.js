// The title's first frame, as soon as the page can: the moment the page has its first script it
// asks for the game's code (compiled as it downloads), assets.json, the fonts and the title's own
// pictures (drawn ahead at the screen's scale), and on a player's first visit it draws the
// title's first frame from the build's recording of it (firstFrameDraw, the game's own draw list)
// while the code is still being compiled; the game then boots and draws the same frame itself.
// What that frame needs of assets.json the page itself carries (the build copies it there), so
// the title need not wait for assets.json. The page's other scripts pick all of this up from here
// (main.js).
import createGhostHunt, { assetsIntegrity, firstFrameIntegrity, wasmIntegrity } from './ghosthunt.js';
import { Renderer } from './renderer.js';
import { SpriteBank } from './sprites.js';
import { View } from './view.js';

const params = new URLSearchParams(location.search);
export const testMode = params.has('test');
export const RECORDS_ITEM = 'ghosthunt.recordes.ini';
// How long the game's boot waits for the recorded title to reach the screen at most (a display
// frame comes far sooner on a visible page).
const HIDDEN_BOOT_MS = 500;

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

// Compiled while it downloads where the browser can; from the whole download where it cannot,
// or where the host sends it as another type than application/wasm (which streaming refuses).
function compileWasm(res) {
  if (typeof WebAssembly.compileStreaming !== 'function') return res.arrayBuffer().then((b) => WebAssembly.compile(b));
  const copy = res.clone();
  return WebAssembly.compileStreaming(res).catch((e) => {
    console.info('ghosthunt: the code is compiled once downloaded (' + e + ')');
    return copy.arrayBuffer().then((b) => WebAssembly.compile(b));
  });
}

// Either file from another build than the loader's: the page recovers once, whichever finds it.
let recovering = null;
const whole = (load) => load.catch((e) => {
  if (!(e instanceof MixedBuildError)) throw e;
  recovering = recovering || recoverFromMixedBuild(e);
  return recovering;
});
const compiledPromise = whole(fetchThisBuild('ghosthunt.wasm', wasmIntegrity).then(compileWasm));
export const assetsPromise = whole(fetchThisBuild('assets.json', assetsIntegrity).then((res) => res.json()));
Promise.all([compiledPromise, assetsPromise]).then(() => {
  try { sessionStorage.removeItem(REFRESHED_ITEM); } catch (ignored) { /* no storage */ }
}, () => {});

// Each font file once, as one face (the fonts of one file share its family).
async function loadFonts(assets) {
  const fonts = {};
  const faces = new Map();
  for (const [name, f] of Object.entries(assets.fonts || {})) {
    fonts[name] = { family: f.family, size: f.size };
    if (faces.has(f.family)) continue;
    faces.set(f.family, (async () => {
      try {
        const face = new FontFace(f.family, 'url(' + f.file + ')');
        await face.load();
        document.fonts.add(face);
      } catch (e) {
        console.warn('ghosthunt: cannot load font ' + name + ': ' + e);
      }
    })());
  }
  await Promise.all(faces.values());
  return fonts;
}

// The page's copy of the title's part of assets.json (its first frame's draw list, pictures and
// fonts), taken only where it is this build's own as assets.json is (the loader carries its
// digest too); otherwise the title waits for assets.json.
async function pageFirstFrame() {
  const block = document.getElementById('first-frame');
  if (!block || !firstFrameIntegrity || !window.crypto || !crypto.subtle) return null;
  const text = block.textContent;
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text)));
  if ('sha256-' + btoa(String.fromCharCode(...digest)) !== firstFrameIntegrity) {
    console.info('ghosthunt: the page\'s copy of the title is not this build\'s; the title waits for assets.json');
    return null;
  }
  return JSON.parse(text);
}
const firstFrameData = pageFirstFrame().catch(() => null).then((data) => data || assetsPromise);
export const fontsPromise = firstFrameData.then(loadFonts);

// The player's first touch or key (main.js holds a hunt's start for its first sounds from then
// on), noted from now: the recorded title shows, and may be touched, before the game boots.
export const firstTouch = { at: -1 };
const noteTouch = () => {
  if (firstTouch.at < 0) firstTouch.at = performance.now();
};
for (const type of ['pointerdown', 'touchstart', 'keydown']) window.addEventListener(type, noteTouch, true);

// The page's elements are there once its HTML is parsed (this script is asked for from the
// page's head, with the page's own priority, and may run before that).
const parsed = new Promise((resolve) => {
  const check = () => document.readyState !== 'loading' && resolve();
  check();
  document.addEventListener('readystatechange', check);
});
// Set before the page's other scripts run (they run only after the HTML is parsed).
export let view = null;
parsed.then(() => {
  view = new View(document.getElementById('game'));
  view.update();
});

// The title's own pictures (the build lists the frames it draws) drawn at the screen's scale
// while the code compiles, so its first frame only copies them; the rest of the art waits until
// the title shows, the rest of the sprites until assets.json is in. (The tests start from
// everything loaded.)
let titlePictures = null;
const titleSprites = Promise.all([firstFrameData, parsed]).then(([data]) => {
  const sprites = new SpriteBank(data, '');
  sprites.setRaster(view.raster);
  if (!testMode && Array.isArray(data.firstFrame)) titlePictures = sprites.drawAhead(data.firstFrame);
  return sprites;
});
export const spritesPromise = Promise.all([titleSprites, assetsPromise]).then(([sprites, assets]) => {
  sprites.addSprites(assets.sprites);
  return sprites;
});

// The recording is the title a player without records meets (a player's records show on it),
// from the start (a shared hunt's link opens on the hunt).
function meetsRecordedTitle() {
  if (testMode || location.hash) return false;
  try {
    return window.localStorage.getItem(RECORDS_ITEM) === null;
  } catch (e) {
    return true; // records out of reach: the game plays with the defaults
  }
}

// Whether the recorded title is on the screen; settles before the game boots, which then takes
// the main thread for a while.
export const titleShown = (async () => {
  if (!meetsRecordedTitle()) return false;
  // The canvases' drawing contexts made while the data is on its way.
  await parsed;
  const renderer = new Renderer(view.canvas, view, null, null, null);
  const data = await firstFrameData;
  if (!Array.isArray(data.firstFrameDraw)) return false;
  [renderer.sprites, renderer.fonts] = await Promise.all([titleSprites, fontsPromise]);
  await titlePictures;
  if (!renderer.renderRecorded(data.firstFrameDraw)) return false;
  document.getElementById('loading').hidden = true;
  performance.mark('ghosthunt-first-frame'); // the benchmarks' end point
  // Settled once that frame is on the screen (the display frame after the one that painted it
  // has begun): the game's boot takes the main thread for a while, and would hold it back. A
  // hidden page has no display frames: there the game boots a moment later all the same.
  await new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 0)));
    setTimeout(resolve, HIDDEN_BOOT_MS);
  });
  return true;
})().catch((e) => {
  console.warn('ghosthunt: the title waits for the game (' + e + ')');
  return false;
});

// The module's calls out to the page (sounds, vibration, records): the page fills it in before
// the game boots.
export const host = {};
export const modulePromise = Promise.all([compiledPromise, titleShown]).then(([compiled]) => new Promise((resolve, reject) => {
  createGhostHunt({
    host,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled), reject);
      return {};
    },
  }).then(resolve, reject);
}));

// A failure is the page's to tell (main.js, which waits on these): none goes unhandled here.
for (const p of [modulePromise, fontsPromise, titleSprites, spritesPromise]) p.catch(() => {});
