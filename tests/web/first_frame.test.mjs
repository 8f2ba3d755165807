// The title as a player first meets it (no test mode): its first frame waits for nothing it does
// not draw (only the frames of the pictures it shows are fetched before it, and no audio output
// is opened), and it shows the desktop's title (its pictures drawn ahead, their glows baked).
// On a first visit it is drawn from the build's recording of the game's first frame before the
// game's code is even instantiated; the recording is the game's own first frame; a player with
// records (which the title shows) meets the game's own frame instead.

import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { desktopScreenshot } from './lib/native.mjs';
import { Phone } from './lib/phone.mjs';
import { decodePng, meanDifference } from './lib/png.mjs';
import { startBrowser } from './lib/site.mjs';

const LIMIT_MS = 120000;
const SEED = 5;
const RECORDS = '[save1]\nbesttimeini=900\nrbtmil=3\nrbtsec=4\nrbtmin=0\ntotalghosts=42\n';
const MAX_MEAN_DIFFERENCE = 0.03; // as the other screen comparisons allow

// Before the page's scripts: when the game canvas is first drawn on, and what happened before.
function firstFrameProbe() {
  const probe = { firstDraw: null, audioOpenedAt: null, picturesBefore: null, instantiatedAt: null };
  Object.defineProperty(window, '__first', { value: probe });
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function (...a) {
    if (probe.instantiatedAt === null) probe.instantiatedAt = performance.now();
    return instantiate.apply(this, a);
  };
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Original = window[name];
    if (!Original) continue;
    window[name] = class extends Original {
      constructor(...a) {
        super(...a);
        if (probe.audioOpenedAt === null) probe.audioOpenedAt = performance.now();
      }
    };
  }
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ['clearRect', 'fillRect']) {
    const original = proto[name];
    proto[name] = function (...a) {
      if (probe.firstDraw === null && this.canvas && this.canvas.id === 'game') {
        probe.firstDraw = performance.now();
        probe.picturesBefore = performance.getEntriesByType('resource')
          .map((e) => new URL(e.name).pathname.replace(/^\//, ''))
          .filter((p) => p.startsWith('sprites/'));
      }
      return original.apply(this, a);
    };
  }
}

describe('the title\'s first frame for a player', { timeout: LIMIT_MS }, () => {
  let env;
  before(async () => { env = await startBrowser(); });
  after(async () => { if (env) await env.stop(); });

  it('fetches only the frames it draws, opens the audio output after it, and shows the desktop\'s title', async () => {
    const phone = await Phone.open(env.browser, env.url, {
      seed: SEED, width: 480, height: 800, dpr: 1, test: false,
      beforeLoad: (page) => page.addInitScript(firstFrameProbe),
    });
    try {
      await phone.page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: 30000 });
      const shot = await phone.cdp.send('Page.captureScreenshot', { format: 'png', clip: { x: 0, y: 0, width: 480, height: 800, scale: 1 } });
      const assets = await phone.page.evaluate(async () => (await fetch('assets.json')).json());
      const wanted = [...new Set(assets.firstFrame.map(([name, frame]) => assets.sprites[name].files[frame]))];
      const probe = await phone.page.evaluate(() => window.__first);
      assert.ok(probe.firstDraw !== null, 'the title was drawn');
      assert.ok(probe.instantiatedAt === null || probe.instantiatedAt > probe.firstDraw,
        `a first visit's title is drawn before the game's code is instantiated (${probe.instantiatedAt}, the frame at ${probe.firstDraw.toFixed(0)} ms)`);
      assert.deepEqual([...probe.picturesBefore].sort(), [...wanted].sort(), 'the pictures fetched before the first frame are its own frames');
      await phone.page.waitForFunction(() => window.__first.audioOpenedAt !== null, null, { timeout: 20000 });
      const opened = await phone.page.evaluate(() => window.__first.audioOpenedAt);
      assert.ok(opened > probe.firstDraw, `the audio output opens after the first frame (${opened.toFixed(0)} ms, the frame at ${probe.firstDraw.toFixed(0)} ms)`);
      const d = meanDifference(decodePng(Buffer.from(shot.data, 'base64')), desktopScreenshot(SEED, 'frames 3\n'));
      assert.ok(d <= MAX_MEAN_DIFFERENCE, `mean difference from the desktop's title ${(d * 100).toFixed(2)} % (at most ${MAX_MEAN_DIFFERENCE * 100} %)`);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  // A host that rewrites pages (an injected snippet) may change the page's copy of the title's
  // data: the page then draws the title from assets.json, never from a copy its loader disowns.
  it('draws the title from assets.json where the page\'s copy of it is not this build\'s', async () => {
    let altered = false;
    const phone = await Phone.open(env.browser, env.url, {
      seed: SEED, width: 480, height: 800, dpr: 1, test: false,
      beforeLoad: (page) => page.route((url) => url.pathname === '/', async (route) => {
        const response = await route.fetch();
        const page = await response.text();
        const moved = page.replace(/("firstFrameDraw":\[\{"op":"sprite","sprite":"logo","frame":0,"x":)(\d+)/, (m, head, x) => head + (Number(x) - 100));
        altered = moved !== page;
        await route.fulfill({ response, body: moved });
      }),
    });
    try {
      assert.ok(altered, 'the page carries the logo\'s place in its copy');
      await phone.page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: 30000 });
      const shot = await phone.cdp.send('Page.captureScreenshot', { format: 'png', clip: { x: 0, y: 0, width: 480, height: 800, scale: 1 } });
      const d = meanDifference(decodePng(Buffer.from(shot.data, 'base64')), desktopScreenshot(SEED, 'frames 3\n'));
      assert.ok(d <= MAX_MEAN_DIFFERENCE, `mean difference from the desktop's title ${(d * 100).toFixed(2)} %`);
      assert.ok(phone.console.some((l) => /the page's copy of the title is not this build's/.test(l)), 'the page says it waits for assets.json');
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('is recorded as the game draws its first frame for a player without records', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: SEED });
    try {
      const recorded = await phone.page.evaluate(async () => (await (await fetch('assets.json')).json()).firstFrameDraw);
      await phone.step(1);
      assert.ok(Array.isArray(recorded) && recorded.length > 0, 'the build recorded the first frame');
      assert.deepEqual((await phone.dump('draw')).draw, recorded);
    } finally {
      await phone.close();
    }
  });

  it('waits for the game\'s own frame where the player\'s records show on the title', async () => {
    const phone = await Phone.open(env.browser, env.url, {
      seed: SEED, width: 480, height: 800, dpr: 1, test: false, records: RECORDS,
      beforeLoad: (page) => page.addInitScript(firstFrameProbe),
    });
    try {
      await phone.page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: 30000 });
      const probe = await phone.page.evaluate(() => window.__first);
      assert.ok(probe.instantiatedAt !== null && probe.firstDraw > probe.instantiatedAt,
        `the first frame (${probe.firstDraw} ms) comes from the game's code (instantiated at ${probe.instantiatedAt} ms)`);
      const shot = await phone.cdp.send('Page.captureScreenshot', { format: 'png', clip: { x: 0, y: 0, width: 480, height: 800, scale: 1 } });
      const d = meanDifference(decodePng(Buffer.from(shot.data, 'base64')), desktopScreenshot(SEED, 'frames 3\n', { records: RECORDS }));
      assert.ok(d <= MAX_MEAN_DIFFERENCE, `mean difference from the desktop's title with the same records ${(d * 100).toFixed(2)} %`);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });
});
