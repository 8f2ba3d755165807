// The browser suite's core, written once for every engine: the page loads clean, the wasm
// starts, the title looks as the desktop draws it, every sound, font and picture decodes in the
// engine itself, Play starts a hunt, a finger steers where no tilt comes, tilt steers the right
// way, the records survive a reload and the page comes back offline from its service worker.
// Each engine's driver (lib/drivers/*.mjs) gives the same small set of calls: goto, reload,
// evaluate, click, tap, key, orient, screenshot, setOffline, nativeErrors, close. What an engine
// cannot do under automation is skipped with its reason, never passed.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { waitInPage, within } from './drivers/common.mjs';
import { serveSiteFor } from './drivers/site_server.mjs';
import { fieldOfScript, scriptOfLink, simulateScript } from './links.mjs';
import { desktopScreenshot, simulate } from './native.mjs';
import { meanDifference } from './png.mjs';
import { checkScreen } from './screens.mjs';
import { repo, requireFile, siteDir } from './site.mjs';
import { gravityOf, hundredths, targetX, targetY } from './tilt.mjs';

const SEED = 5;
// One CSS pixel per game unit, so the play area compares with the desktop's 480x800 picture.
const SCREEN = { width: 480, height: 800 };
// The desktop (SDL's software renderer) and a browser's canvas differ in filtering and text
// anti-aliasing, never in what is drawn where.
const MAX_MEAN_DIFFERENCE = 0.03;
// A decoded sound may be longer than the game's length by its codec's padding, never shorter
// by more than a frame.
const SOUND_SLACK_S = { under: 1 / 30, over: 0.08 };
const CHECK_MS = 90000;
const HELD = { beta: 50, gamma: 0 }; // the phone held up to play

const PLAY = [240, 540];
const RECORDS_ITEM = 'ghosthunt.recordes.ini';

// sound name -> length in seconds of its file (a loop is encoded as three cycles)
function soundLengths() {
  const lengths = new Map();
  const manifest = readFileSync(join(repo, 'assets/manifest.txt'), 'utf8');
  for (const m of manifest.matchAll(/^sound\s+(\w+)\s+(\d+)\s+(loop|once)\s*$/gm)) {
    lengths.set(m[1], (Number(m[2]) / 30) * (m[3] === 'loop' ? 3 : 1));
  }
  return lengths;
}

// The page and the game in it, through whichever engine the session drives.
class Game {
  constructor(engine, session, server) {
    this.engine = engine;
    this.s = session;
    this.server = server;
  }

  // What the engine cannot do under automation, said with the engine's name.
  skip(t, reason) { t.skip(`${this.engine}: ${reason}`); }

  url(query = '') { return `${this.server.url}?test&seed=${SEED}${query ? `&${query}` : ''}`; }

  async ready() {
    await waitInPage(this.s, () => Boolean(window.ghTest), null, { timeout: 20000, what: 'window.ghTest' });
    await within(30000, this.s.evaluate(async () => { await window.ghTest.ready; return true; }), 'the game starting');
    this.rect = await this.s.evaluate(() => window.ghTest.canvasRect());
  }

  async open(query) {
    await this.s.goto(this.url(query));
    await this.ready();
  }

  async reload() {
    await this.s.reload();
    await this.ready();
  }

  step(n) { return this.s.evaluate((k) => window.ghTest.step(k), n); }
  state() { return this.s.evaluate(() => window.ghTest.dump('state')); }
  probe() { return this.s.evaluate(() => JSON.parse(JSON.stringify(window.__ghProbe || null))); }

  css(gx, gy) {
    const r = this.rect;
    return { x: r.left + (gx * r.width) / 480, y: r.top + (gy * r.height) / 800 };
  }

  // One orientation reading, as the engine can deliver it; resolves once the page has it.
  async orient({ beta, gamma }) {
    const how = await this.s.orient(beta, gamma);
    await waitInPage(this.s, ({ b, g }) => {
      const o = window.__ghProbe && window.__ghProbe.orientation;
      return Boolean(o && Math.abs(o.beta - b) < 0.051 && Math.abs(o.gamma - g) < 0.051);
    }, { b: beta, g: gamma }, { timeout: 5000, what: `the orientation reading ${beta},${gamma}` });
    return how;
  }

  // A touch on a game point: the engine's own touch where it has touch events; else a touch
  // built in the page (plain events with the fields the page reads), said so in the test.
  async touch(gx, gy) {
    const p = this.css(gx, gy);
    if (this.s.touchEvents) return this.s.tap(p.x, p.y);
    await this.s.evaluate(({ x, y }) => {
      const fire = (target, type) => {
        const e = new Event(type, { bubbles: true, cancelable: true });
        const touch = { identifier: 1, clientX: x, clientY: y, target };
        Object.defineProperty(e, 'changedTouches', { value: [touch] });
        Object.defineProperty(e, 'touches', { value: type === 'touchend' ? [] : [touch] });
        target.dispatchEvent(e);
      };
      const canvas = document.getElementById('game');
      fire(canvas, 'touchstart');
      fire(canvas, 'touchend');
    }, p);
  }

  async screenshot() { return this.s.screenshot(this.rect); }
}

export const checks = [
  ['loads without a script error or a Content-Security-Policy violation, and the wasm starts', async (t, g) => {
    await g.open();
    await g.step(3);
    const st = await g.state();
    assert.equal(st.room, 'room_logotipo', 'the wasm runs the game to its title');
    const p = await g.probe();
    assert.ok(p, 'the probe ran before the page\'s scripts');
    t.diagnostic(await g.s.evaluate(() => navigator.userAgent));
    assert.deepEqual(p.errors, [], 'uncaught errors and unhandled rejections');
    assert.deepEqual(p.csp, [], 'securitypolicyviolation events');
    assert.deepEqual(p.console, [], 'console errors and warnings');
    assert.deepEqual(g.s.nativeErrors(), [], 'errors the engine reported to its driver');
    const policy = await g.s.evaluate(() =>
      document.querySelector('meta[http-equiv="Content-Security-Policy" i]')?.getAttribute('content') ?? null);
    assert.match(policy ?? '', /script-src 'self' 'wasm-unsafe-eval'(;|$)/, 'the page has its policy');
  }],

  ['draws the title as the desktop\'s offscreen screenshot', async (t, g) => {
    const picture = await g.screenshot();
    assert.deepEqual([picture.width, picture.height], [480, 800], 'the play area is 480x800 CSS pixels');
    assert.deepEqual(checkScreen('title', picture), []);
    const d = meanDifference(picture, desktopScreenshot(SEED, 'frames 3\n'));
    t.diagnostic(`mean difference from the desktop's title: ${(d * 100).toFixed(2)} %`);
    assert.ok(d <= MAX_MEAN_DIFFERENCE, `mean difference ${(d * 100).toFixed(2)} % (at most ${MAX_MEAN_DIFFERENCE * 100} %)`);
  }],

  ['decodes every sound with its own decodeAudioData, to the game\'s length', async (t, g) => {
    const decoded = await g.s.evaluate(async () => {
      const assets = await (await fetch('assets.json')).json();
      const Ctx = window.AudioContext || window.webkitAudioContext;
      const ctx = new Ctx();
      const out = {};
      try {
        for (const [name, s] of Object.entries(assets.sounds)) {
          try {
            const data = await (await fetch(s.file)).arrayBuffer();
            const b = await new Promise((ok, fail) => {
              const p = ctx.decodeAudioData(data, ok, fail);
              if (p && p.then) p.then(ok, fail);
            });
            out[name] = { seconds: b.duration, channels: b.numberOfChannels };
          } catch (e) {
            out[name] = { error: String(e && e.message ? e.message : e) };
          }
        }
      } finally {
        if (ctx.close) await ctx.close().catch(() => {});
      }
      return out;
    });
    const lengths = soundLengths();
    assert.equal(Object.keys(decoded).length, lengths.size, 'every sound of the manifest is on the site');
    const wrong = [];
    for (const [name, want] of lengths) {
      const d = decoded[name];
      if (!d || d.error) wrong.push(`${name}: ${d ? d.error : 'not on the site'}`);
      else if (d.seconds < want - SOUND_SLACK_S.under || d.seconds > want + SOUND_SLACK_S.over) {
        wrong.push(`${name}: ${d.seconds.toFixed(3)} s decoded, the game's ${want.toFixed(3)} s`);
      }
    }
    t.diagnostic(Object.entries(decoded).map(([n, d]) => `${n} ${d.seconds ? d.seconds.toFixed(3) : d.error}`).join(', '));
    assert.deepEqual(wrong, []);
  }],

  ['loads every font of the game', async (t, g) => {
    const fonts = await g.s.evaluate(async () => {
      const assets = await (await fetch('assets.json')).json();
      await document.fonts.ready;
      const faces = [...document.fonts];
      return Object.values(assets.fonts).map((f) => ({
        family: f.family,
        status: faces.filter((face) => face.family.replace(/"/g, '') === f.family).map((face) => face.status),
      }));
    });
    assert.ok(fonts.length > 0, 'the site has fonts');
    const wrong = fonts.filter((f) => f.status.length === 0 || f.status.some((s) => s !== 'loaded'));
    assert.deepEqual(wrong, [], 'fonts not loaded');
  }],

  ['decodes every sprite picture, each showing pixels', async (t, g) => {
    const result = await g.s.evaluate(async () => {
      const { drawFrame } = await import('./sprites.js');
      const assets = await (await fetch('assets.json')).json();
      const wrong = [];
      let count = 0;
      for (const s of Object.values(assets.sprites)) {
        for (const [k, file] of s.files.entries()) {
          count++;
          const img = new Image();
          img.src = file;
          try {
            await img.decode();
          } catch (e) {
            wrong.push(`${file}: ${e && e.message ? e.message : e}`);
            continue;
          }
          const c = document.createElement('canvas');
          c.width = Math.max(1, Math.ceil(s.width));
          c.height = Math.max(1, Math.ceil(s.height));
          const ctx = c.getContext('2d');
          drawFrame(ctx, img, s, k, 0, 0, c.width, c.height);
          const px = ctx.getImageData(0, 0, c.width, c.height).data;
          let shows = false;
          for (let i = 3; i < px.length && !shows; i += 4) shows = px[i] !== 0;
          if (!shows) wrong.push(`${file}: nothing shows`);
        }
      }
      return { count, wrong };
    });
    t.diagnostic(`${result.count} pictures`);
    assert.ok(result.count >= 50, `the site has its pictures (${result.count})`);
    assert.deepEqual(result.wrong, []);
  }],

  // The page draws only the part of each picture inside the box the build worked out (with
  // librsvg): this engine must draw nothing outside it, and nothing see-through where the build
  // called a picture opaque.
  ['draws every sprite picture inside the box the build gave it', async (t, g) => {
    const result = await g.s.evaluate(async () => {
      const { drawFrame, pixelBox } = await import('./sprites.js');
      const assets = await (await fetch('assets.json')).json();
      const wrong = [];
      let count = 0;
      for (const s of Object.values(assets.sprites)) {
        for (let k = 0; k < s.files.length; k++) {
          const img = new Image();
          img.src = s.files[k];
          try {
            await img.decode();
          } catch (e) {
            continue; // the check above names it
          }
          for (const raster of [1, 2, 2.4375]) {
            const c = document.createElement('canvas');
            const w = (c.width = Math.ceil(s.width * raster)), h = (c.height = Math.ceil(s.height * raster));
            const ctx = c.getContext('2d', { willReadFrequently: true });
            drawFrame(ctx, img, s, k, 0, 0, w, h);
            const px = ctx.getImageData(0, 0, w, h).data;
            const box = pixelBox(s.boxes[k], s, w, h);
            let outside = 0, seeThrough = 0;
            for (let y = 0; y < h; y++) {
              for (let x = 0; x < w; x++) {
                const a = px[(y * w + x) * 4 + 3];
                if (a && (x < box.x || y < box.y || x >= box.x + box.w || y >= box.y + box.h)) outside++;
                if (a < 255) seeThrough++;
              }
            }
            if (outside) wrong.push(`${s.files[k]} at ${raster}: ${outside} pixels outside ${JSON.stringify(box)}`);
            if (box.opaque && seeThrough) wrong.push(`${s.files[k]} at ${raster}: opaque, yet ${seeThrough} pixels see through`);
          }
          count++;
        }
      }
      return { count, wrong };
    });
    t.diagnostic(`${result.count} pictures`);
    assert.ok(result.count >= 50, `the site has its pictures (${result.count})`);
    assert.deepEqual(result.wrong, []);
  }],

  // The title's pictures share one sheet: drawn from their places in it, each must look as the
  // same picture drawn from a file of its own (its part of the sheet on its own), at the sizes
  // the page draws them, and not, say, the sheet drawn at its own size and stretched.
  ['draws each picture of a sheet as its own file would', async (t, g) => {
    const result = await g.s.evaluate(async () => {
      const { drawFrame } = await import('./sprites.js');
      const assets = await (await fetch('assets.json')).json();
      const load = async (src) => {
        const img = new Image();
        img.src = src;
        await img.decode();
        return img;
      };
      const sheets = new Map();
      const found = [];
      for (const [name, s] of Object.entries(assets.sprites)) {
        for (let k = 0; k < s.files.length; k++) {
          const at = s.at && s.at[k];
          if (!at) continue;
          if (!sheets.has(s.files[k])) {
            const text = await (await fetch(s.files[k])).text();
            sheets.set(s.files[k], { img: await load(s.files[k]), doc: new DOMParser().parseFromString(text, 'image/svg+xml') });
          }
          const sheet = sheets.get(s.files[k]);
          // Its own picture: the nested picture at that place, made the document's root.
          const own = [...sheet.doc.documentElement.children].find((e) =>
            e.localName === 'svg' && Number(e.getAttribute('x')) === at[0] && Number(e.getAttribute('y')) === at[1]);
          if (!own) {
            found.push({ name, k, missing: true });
            continue;
          }
          const root = own.cloneNode(true);
          root.removeAttribute('x');
          root.removeAttribute('y');
          root.setAttribute('xmlns', 'http://www.w3.org/2000/svg');
          root.setAttribute('xmlns:xlink', 'http://www.w3.org/1999/xlink');
          const url = URL.createObjectURL(new Blob([new XMLSerializer().serializeToString(root)], { type: 'image/svg+xml' }));
          const alone = await load(url);
          URL.revokeObjectURL(url);
          for (const raster of [1, 2]) {
            const w = Math.ceil(s.width * raster), h = Math.ceil(s.height * raster);
            const draw = (how) => {
              const c = document.createElement('canvas');
              c.width = w;
              c.height = h;
              const ctx = c.getContext('2d', { willReadFrequently: true });
              how(ctx);
              return ctx.getImageData(0, 0, w, h).data;
            };
            const a = draw((ctx) => drawFrame(ctx, sheet.img, s, k, 0, 0, w, h));
            const b = draw((ctx) => ctx.drawImage(alone, 0, 0, w, h));
            let worst = 0, sum = 0;
            for (let i = 0; i < a.length; i++) {
              const d = Math.abs(a[i] - b[i]);
              worst = Math.max(worst, d);
              sum += d;
            }
            found.push({ name, k, raster, worst, mean: sum / a.length });
          }
        }
      }
      return found;
    });
    t.diagnostic(result.map((r) => `${r.name}/${r.k}${r.missing ? ' missing' : ` at ${r.raster}: worst ${r.worst}, mean ${r.mean.toFixed(3)}`}`).join('; '));
    assert.ok(result.length > 0, 'the site has a sheet of pictures');
    assert.deepEqual(result.filter((r) => r.missing).map((r) => r.name), [], 'pictures not found in their sheet');
    const off = result.filter((r) => !r.missing && (r.worst > 2 || r.mean > 0.05));
    assert.deepEqual(off, [], 'pictures drawn from the sheet unlike their own files');
  }],

  ['starts a hunt from a touch on Play, as touch events', async (t, g) => {
    if (!g.s.touchEvents) return g.skip(t, g.s.limits.touch);
    await g.open();
    await g.orient(HELD);
    await g.step(3);
    const p = g.css(...PLAY);
    await g.s.tap(p.x, p.y);
    await g.step(2);
    assert.equal((await g.state()).room, 'room_pke');
    const { inputs } = await g.probe();
    assert.ok(inputs.touchstart > 0 && inputs.touchend > 0, `the page had touch events (${JSON.stringify(inputs)})`);
  }],

  ['starts a hunt from a click on Play', async (t, g) => {
    await g.open();
    await g.orient(HELD);
    await g.step(3);
    const p = g.css(...PLAY);
    await g.s.click(p.x, p.y);
    await g.step(2);
    assert.equal((await g.state()).room, 'room_pke');
  }],

  ['steers by finger, as the mouse does, where no tilt readings come', async (t, g) => {
    if (!g.s.touchEvents) return g.skip(t, g.s.limits.touch);
    await g.open();
    const fingerSteers = () => {
      const el = document.getElementById('motion-notice');
      return Boolean(el && !el.hidden && /your finger steers/.test(el.textContent));
    };
    // The page gives the sensor a few seconds, then says the finger steers.
    await waitInPage(g.s, () => {
      const o = window.__ghProbe && window.__ghProbe.orientation;
      const el = document.getElementById('motion-notice');
      return Boolean((o && o.beta !== null) || (el && !el.hidden && /your finger steers/.test(el.textContent)));
    }, null, { timeout: 10000, what: 'a reading, or the notice that the finger steers' });
    if (!(await g.s.evaluate(fingerSteers))) {
      return t.skip(`${g.engine}: its session reads tilt from the start (a phone without readings: motion.test.mjs)`);
    }
    await g.step(3);
    const p = g.css(...PLAY);
    await g.s.tap(p.x, p.y);
    await g.step(2);
    assert.equal((await g.state()).room, 'room_pke', 'a touch on Play starts a hunt');
    const wrong = [];
    for (const [gx, gy] of [[120, 220], [400, 300]]) {
      const q = g.css(gx, gy);
      await g.s.tap(q.x, q.y);
      await g.step(1);
      const c = (await g.state()).entities.find((e) => e.kind === 'pkecursor');
      if (Math.abs(c.x - gx) > 1 || Math.abs(c.y - gy) > 1) wrong.push(`a touch at ${gx},${gy}: cursor at ${c.x},${c.y}`);
    }
    assert.deepEqual(wrong, [], 'the cursor goes where the finger touched');
  }],

  // Back from another app (the page hidden, then shown), a hunt waits under "Paused" over its
  // dimmed frame until the player taps or clicks; that click is the page's, not the game's:
  // here it lands on CHANGE MODE, and the mode stays as it was (a later click switches it).
  ['comes back from hidden under "Paused", and the click that resumes is not a game press', async (t, g) => {
    await g.open();
    await g.orient(HELD);
    await g.step(3);
    const play = g.css(...PLAY);
    await g.s.click(play.x, play.y);
    await g.step(20);
    const before = await g.state();
    assert.equal(before.room, 'room_pke', 'a hunt is under way');
    const lum = (img, [x1, y1, x2, y2]) => {
      const sx = img.width / 480, sy = img.height / 800;
      let sum = 0, n = 0, max = 0;
      for (let y = Math.round(y1 * sy); y < Math.round(y2 * sy); y++) {
        for (let x = Math.round(x1 * sx); x < Math.round(x2 * sx); x++) {
          const i = (y * img.width + x) * 4;
          const v = (img.data[i] + img.data[i + 1] + img.data[i + 2]) / 3;
          sum += v; n++; max = Math.max(max, v);
        }
      }
      return { mean: sum / n, max };
    };
    const playing = lum(await g.screenshot(), [0, 0, 480, 300]);
    await g.s.evaluate(() => {
      // What the browser reports when it goes to the background and comes back.
      let hidden = true;
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
      hidden = false;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await g.step(5);
    assert.equal((await g.state()).frame, before.frame, 'no frame runs until the player comes back');
    const paused = await g.screenshot();
    const dimmed = lum(paused, [0, 0, 480, 300]);
    assert.ok(Math.abs(dimmed.mean - 0.4 * playing.mean) < 6,
      `the frame is dimmed (${dimmed.mean.toFixed(1)} from ${playing.mean.toFixed(1)})`);
    assert.ok(lum(paused, [60, 350, 420, 390]).max > 230, '"Paused" is written over it');
    const mode = g.css(240, 592);
    await g.s.click(mode.x, mode.y);
    await g.step(3);
    const after = await g.state();
    assert.equal(after.frame, before.frame + 3, 'the hunt goes on from the click');
    assert.equal(after.globals.pkemodo, before.globals.pkemodo, 'the resuming click did not reach the game');
    await g.s.click(mode.x, mode.y);
    await g.step(2);
    assert.notEqual((await g.state()).globals.pkemodo, before.globals.pkemodo, 'the next click on CHANGE MODE does');
  }],

  ['steers the cursor the way the phone tilts, from orientation readings', async (t, g) => {
    await g.open();
    const how = await g.orient(HELD);
    t.diagnostic(`readings: ${how}`);
    if (!g.s.touchEvents) t.diagnostic(`the touch on Play is built in the page (${g.engine}: ${g.s.limits.touch})`);
    await g.step(3);
    await g.touch(...PLAY);
    await g.step(2);
    assert.equal((await g.state()).room, 'room_pke', 'a touch on Play starts a hunt');
    const cursorAfter = async (angles) => {
      await g.orient(angles);
      await g.step(1);
      return (await g.state()).entities.find((e) => e.kind === 'pkecursor');
    };
    const expected = ({ beta, gamma }) => {
      const v = gravityOf(beta, gamma);
      return { x: targetX(hundredths(v.x)), y: targetY(hundredths(v.z)) };
    };
    const cases = [
      { name: 'right edge down: right', beta: 50, gamma: 15, moves: (c, n) => c.x > n.x },
      { name: 'left edge down: left', beta: 50, gamma: -15, moves: (c, n) => c.x < n.x },
      { name: 'top away: up', beta: 30, gamma: 0, moves: (c, n) => c.y < n.y },
      { name: 'top toward the player: down', beta: 62, gamma: 0, moves: (c, n) => c.y > n.y },
    ];
    const wrong = [];
    for (const c of cases) {
      const held = await cursorAfter(HELD);
      const moved = await cursorAfter(c);
      const want = expected(c);
      if (!c.moves(moved, held) || Math.abs(moved.x - want.x) > 1 || Math.abs(moved.y - want.y) > 1) {
        wrong.push(`${c.name}: cursor from ${held.x},${held.y} to ${moved.x},${moved.y}, the table's target ${want.x},${want.y}`);
      }
    }
    assert.deepEqual(wrong, []);
  }],

  ['keeps the records in localStorage across a reload, as the native game saves them', async (t, g) => {
    await g.open('debugkeys');
    await g.s.evaluate((k) => localStorage.removeItem(k), RECORDS_ITEM);
    await g.reload();
    await g.orient(HELD);
    await g.step(3);
    // Play, then the results at once (the debug key 4, through the engine's keyboard): the
    // game saves the records there.
    const p = g.css(...PLAY);
    const script = ['frames 3'];
    if (g.s.touchEvents) {
      await g.s.tap(p.x, p.y);
    } else {
      await g.s.click(p.x, p.y); // the mouse also places the cursors
      script.push(`pointer ${PLAY[0]} ${PLAY[1]}`);
    }
    script.push(`press ${PLAY[0]} ${PLAY[1]}`, 'frames 1', 'release', 'frames 5', 'key 4', 'frames 120');
    await g.step(6);
    await g.s.key('4');
    await g.step(120);
    const item = await g.s.evaluate((k) => localStorage.getItem(k), RECORDS_ITEM);
    const native = simulate(SEED, script.join('\n') + '\n');
    assert.ok(native.records, 'the native game saved records');
    assert.equal(item, native.records, 'the page saved what the native game saves');
    await g.reload();
    await g.step(3);
    const st = await g.state();
    assert.equal(st.globals.totalghosts, 1, 'the count is read back');
    assert.match(item, new RegExp(`^besttimeini=${st.globals.besttime}$`, 'm'), 'and the best time');
  }],

  ['plays a shared hunt\'s link to the native simulator\'s end, its records untouched, and refuses a cut one', async (t, g) => {
    // The recorded whole hunt under a versioned header, as a link.
    const script = '# ghosthunt script 1\n' + readFileSync(join(repo, 'tests/replays/whole_hunt.sim'), 'utf8').replace(/^dump.*\n/gm, '');
    const field = fieldOfScript(script);
    const mine = '[save1]\ntotalghosts=42\n';
    await g.open();
    await g.s.evaluate(([k, v]) => localStorage.setItem(k, v), [RECORDS_ITEM, mine]);
    // Only the fragment changes: the page may take it as a new page or as a hashchange.
    await g.s.goto(g.url() + '#hunt=' + field);
    await g.ready();
    await waitInPage(g.s, () => window.ghTest.sharing.status().active, null, { timeout: 10000, what: 'the link being watched' });
    for (let i = 0; i < 100 && !(await g.s.evaluate(() => window.ghTest.sharing.status().done)); i++) await g.step(300);
    assert.deepEqual(await g.state(), simulateScript(script), 'the replay ends as the native simulator\'s');
    assert.equal(await g.s.evaluate((k) => localStorage.getItem(k), RECORDS_ITEM), mine, 'the viewer\'s records are untouched');
    // This engine's own CompressionStream makes a link the simulator's side reads back.
    const made = await g.s.evaluate(async (text) => {
      const share = await import('./share.js');
      return share.linkFor(new TextEncoder().encode(text), location.href);
    }, script);
    assert.equal(scriptOfLink(made), script, 'the engine\'s link holds the script byte for byte');
    await g.s.goto(g.url() + '#hunt=' + field.slice(0, field.length >> 1));
    await g.ready();
    await waitInPage(g.s, () => window.ghTest.sharing.status().problem === 'damaged', null, { timeout: 10000, what: 'the cut link refused' });
    const notice = await g.s.evaluate(() => document.querySelector('#share-notice p').textContent);
    assert.equal(notice, 'This hunt link is cut short or damaged, so its hunt cannot be played.');
    assert.equal(await g.s.evaluate((k) => localStorage.getItem(k), RECORDS_ITEM), mine);
  }],

  ['loads offline from its service worker after one visit', async (t, g) => {
    await g.open();
    const controlled = await within(20000, g.s.evaluate(async () => {
      if (!navigator.serviceWorker) return 'no serviceWorker';
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await Promise.race([
          new Promise((ok) => navigator.serviceWorker.addEventListener('controllerchange', ok, { once: true })),
          new Promise((ok) => setTimeout(ok, 1500)),
        ]);
      }
      return navigator.serviceWorker.controller ? 'controlled' : 'not controlled';
    }), 'the service worker installing');
    if (controlled === 'not controlled') await g.reload(); // a worker controls the pages loaded after it
    assert.ok(await g.s.evaluate(() => Boolean(navigator.serviceWorker && navigator.serviceWorker.controller)),
      `the service worker controls the page (${controlled})`);
    const how = await g.s.setOffline(true);
    t.diagnostic(`offline: ${how}`);
    try {
      await g.reload();
      await g.step(3);
      assert.equal((await g.state()).room, 'room_logotipo', 'the game starts offline');
      assert.deepEqual(checkScreen('title', await g.screenshot()), [], 'the title shows in full offline');
    } finally {
      await g.s.setOffline(false);
    }
  }],
];

// The checks above in one engine, in order, on one browser; the browser and its driver are
// closed whatever happens.
export function runCoreChecks(engine) {
  describe(`the core in ${engine.name}`, { timeout: CHECK_MS * 3 }, () => {
    let server, session, game;
    before(async () => {
      requireFile(join(siteDir, 'index.html'), 'build the site with scripts/build-web.sh');
      server = await serveSiteFor(siteDir, { injectProbe: Boolean(engine.probeFromServer) });
      session = await engine.open(server, SCREEN);
      session.limits = engine.limits;
      game = new Game(engine.name, session, server);
    });
    after(async () => {
      try {
        if (session) await session.close();
      } finally {
        if (server) await server.close();
      }
    });
    for (const [name, check] of checks) it(name, { timeout: CHECK_MS }, (t) => check(t, game));
  });
}
