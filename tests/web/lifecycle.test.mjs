// What a phone's browser does around the game: hiding the page, turning the phone sideways,
// asking for motion access on iOS, and starting with no network.

import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { HuntBot } from './lib/hunt_bot.mjs';
import { PageDriver, Phone } from './lib/phone.mjs';
import { simulate } from './lib/native.mjs';
import { region } from './lib/png.mjs';
import { checkScreen } from './lib/screens.mjs';
import { serveSite } from './lib/server.mjs';
import { hapticTable, siteDir, startBrowser } from './lib/site.mjs';

// A hung page must fail the run rather than hold it.
const LIMIT_MS = 120000;

const kind = (st, k) => st.entities.find((e) => e.kind === k);

describe('the page around the game', { timeout: LIMIT_MS }, () => {
  let env;
  before(async () => { env = await startBrowser(); });
  after(async () => { if (env) await env.stop(); });

  it('pauses while hidden, and lets go of a held touch', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: 5, width: 400, height: 800, dpr: 2 });
    try {
      const bot = new HuntBot(new PageDriver(phone));
      await bot.toTitle();
      await bot.startHunt();
      await bot.search();
      await bot.handOver(); // ends with the touch held on the caught ghost: the blaster fires
      let st = await phone.state();
      assert.equal(st.globals.atirando, 1, 'the blaster fires while the touch is held');
      const frame = st.frame;
      await phone.setHidden(true);
      await phone.step(10);
      st = await phone.state();
      assert.equal(st.frame, frame, 'no frame runs while the page is hidden');
      await phone.touchUp(); // the finger lifts while away (the page had let go of it already)
      await phone.setHidden(false);
      await phone.step(2);
      assert.equal((await phone.state()).frame, frame, 'back on the screen, the hunt waits for a tap');
      await phone.tap(240, 400);
      await phone.step(2);
      st = await phone.state();
      assert.ok(st.frame > frame, 'frames run again once the player taps');
      assert.equal(st.globals.atirando, 0, 'the touch held when the page was hidden is let go');
      assert.equal(kind(st, 'grab'), undefined, 'the catch ends with the touch');
    } finally {
      await phone.close();
    }
  });

  // Back from another app or a locked screen, the hunt shows "Paused" over its dimmed last
  // frame until the player taps; that tap is the page's: here it lands on CHANGE MODE, and the
  // game goes on exactly as the native simulator plays the same inputs without it.
  it('comes back from hidden under "Paused", and the tap that resumes is not a game touch', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: 5, width: 360, height: 640, dpr: 2 });
    try {
      const driver = new PageDriver(phone);
      const bot = new HuntBot(driver);
      await bot.toTitle();
      await bot.startHunt();
      await driver.frames(20);
      const before = await phone.state();
      const playing = await phone.playArea();
      await phone.setHidden(true);
      await phone.step(5);
      await phone.setHidden(false);
      await phone.step(5);
      assert.equal((await phone.state()).frame, before.frame, 'no frame runs until the player taps');
      const paused = await phone.playArea();
      const lum = (r) => (r.mean[0] + r.mean[1] + r.mean[2]) / 3;
      const dimmed = lum(region(paused, 0, 0, 480, 300)), lit = lum(region(playing, 0, 0, 480, 300));
      assert.ok(Math.abs(dimmed - 0.4 * lit) < 6, `the frame is dimmed (${dimmed.toFixed(1)} from ${lit.toFixed(1)})`);
      assert.ok(region(paused, 60, 350, 420, 390).lumMax > 230, '"Paused" is written over it');
      assert.ok(region(paused, 60, 418, 420, 442).lumMax > 230, 'and how to resume');
      await phone.tap(240, 592); // on CHANGE MODE
      await driver.frames(3);
      const after = await phone.state();
      assert.equal(after.frame, before.frame + 3, 'the hunt goes on from the tap');
      const native = simulate(5, driver.scriptText() + 'dump state\n').dumps.at(-1);
      assert.deepEqual(after, native, 'the game plays on as if the resuming tap had not been');
      const shown = await phone.playArea();
      assert.ok(lum(region(shown, 0, 0, 480, 300)) > dimmed + 10, 'the frame is no longer dimmed');
    } finally {
      await phone.close();
    }
  });

  // The shot's full-screen flash, painted at its own opacity (0.8 on the frame of the press),
  // and at a fifth of it when the player asks for reduced motion: measured on the top strip of
  // the room, where nothing else changes from one frame to the next.
  it('paints the shot\'s flash at a fifth of its opacity when reduced motion is asked for', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: 5, width: 480, height: 800, dpr: 1 });
    try {
      const driver = new PageDriver(phone);
      const bot = new HuntBot(driver);
      await bot.toTitle();
      await bot.startHunt();
      await bot.search();
      await bot.handOver();
      await bot.release();
      await driver.frames(10);
      const strip = async () => {
        const r = region(await phone.playArea(), 60, 0, 420, 16);
        return (r.mean[0] + r.mean[1] + r.mean[2]) / 3;
      };
      const base = await strip();
      await bot.press(240, 400);
      await driver.frames(1);
      assert.ok((await phone.state()).entities.some((e) => e.kind === 'flash'), 'the shot flashes');
      const opacity = async () => ((await strip()) - base) / (255 - base);
      const full = await opacity();
      // The page hears of the change from the media query's change event, which the browser
      // fires in its next rendering update: wait for it before painting the frame again.
      const emulate = async (reducedMotion) => {
        await phone.page.emulateMedia({ reducedMotion });
        await phone.page.waitForFunction((want) =>
          matchMedia('(prefers-reduced-motion: reduce)').matches === want, reducedMotion === 'reduce');
        await phone.page.evaluate(() => new Promise((done) =>
          requestAnimationFrame(() => requestAnimationFrame(() => done()))));
      };
      await emulate('reduce');
      await phone.step(0); // the same frame, painted again
      const reduced = await opacity();
      await emulate('no-preference');
      await phone.step(0);
      const again = await opacity();
      assert.ok(Math.abs(full - 0.8) < 0.04, `painted at its opacity without the preference (${full.toFixed(3)})`);
      assert.ok(Math.abs(reduced - 0.16) < 0.03, `at a fifth of it with reduced motion (${reduced.toFixed(3)})`);
      assert.ok(Math.abs(again - full) < 0.01, `and at its own again without (${again.toFixed(3)})`);
    } finally {
      await phone.close();
    }
  });

  // The page as a player meets it (no test mode), on a slow line for the sounds: the title
  // shows before any sound has arrived, Play is tapped at once, and every meter beep the hunt
  // plays is heard, the first one too (each beep comes with its buzz, which needs no loading).
  it('plays the first hunt\'s first beep when Play is tapped as soon as the title shows', async () => {
    let soundsServed = 0;
    const phone = await Phone.open(env.browser, env.url, {
      seed: 5, width: 360, height: 640, dpr: 2, test: false,
      beforeLoad: async (page) => {
        await page.route('**/sounds/**', async (route) => {
          await new Promise((ok) => setTimeout(ok, 1200)); // a slow line, not a measurement
          soundsServed++;
          await route.continue();
        });
        await page.addInitScript(() => {
          // Which file each buffer came from, and every buffer started.
          const from = new WeakMap();
          const started = [];
          Object.defineProperty(window, '__ghStarted', { value: started });
          const arrayBuffer = Response.prototype.arrayBuffer;
          Response.prototype.arrayBuffer = async function () {
            const b = await arrayBuffer.call(this);
            from.set(b, this.url);
            return b;
          };
          const decode = BaseAudioContext.prototype.decodeAudioData;
          BaseAudioContext.prototype.decodeAudioData = function (data, ok, fail) {
            const url = from.get(data);
            const tag = (buf) => { from.set(buf, url); return buf; };
            return decode.call(this, data, (buf) => ok && ok(tag(buf)), fail).then(tag);
          };
          const start = AudioBufferSourceNode.prototype.start;
          AudioBufferSourceNode.prototype.start = function (...args) {
            started.push(from.get(this.buffer) || 'unknown');
            return start.apply(this, args);
          };
        });
      },
    });
    try {
      await phone.page.waitForFunction(() => document.getElementById('loading').hidden, null, { timeout: 20000 });
      assert.equal(soundsServed, 0, 'the title shows without waiting for the sounds');
      // 360 x 640: the play area is 360 x 600, 20 px from the top.
      phone.rect = { left: 0, top: 20, width: 360, height: 600 };
      await phone.tap(240, 540, 0);
      const beepBuzz = hapticTable().get(99).durationMs;
      const buzzes = () => phone.probe().then((p) => p.vibrations.filter((v) => v === beepBuzz || (Array.isArray(v) && v[0] === beepBuzz)).length);
      await phone.page.waitForFunction((ms) => window.__gh.vibrations.filter((v) => v === ms || (Array.isArray(v) && v[0] === ms)).length >= 2,
        beepBuzz, { timeout: 20000 });
      const [n, started] = await Promise.all([buzzes(), phone.page.evaluate(() => [...window.__ghStarted])]);
      const beeps = started.filter((u) => /snd_beep/.test(u)).length;
      assert.ok(soundsServed > 0, 'the sounds did come');
      assert.equal(beeps, n, `every beep is heard with its buzz, the first too (${beeps} beeps, ${n} buzzes; started ${started.join(' ')})`);
    } finally {
      await phone.close();
    }
  });

  it('takes the system back gesture in a hunt as the game\'s back key', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: 5, width: 400, height: 800, dpr: 2 });
    try {
      await phone.step(3);
      await phone.tap(240, 540);
      await phone.step(2);
      assert.equal((await phone.state()).room, 'room_pke');
      await phone.page.evaluate(() => new Promise((ok) => {
        addEventListener('popstate', () => setTimeout(ok, 0), { once: true });
        history.back();
      }));
      await phone.step(2);
      assert.equal((await phone.state()).room, 'room_logotipo', 'back in a hunt returns to the title');
    } finally {
      await phone.close();
    }
  });

  it('asks for the phone upright in landscape, and pauses', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: 5, width: 400, height: 800, dpr: 2 });
    try {
      await phone.step(3);
      assert.equal(await phone.isShown('turn-notice'), false, 'no notice in portrait');
      await phone.setScreen({ width: 800, height: 400, dpr: 2 });
      await phone.page.waitForFunction(() => {
        const el = document.getElementById('turn-notice');
        return el && !el.hidden && el.getBoundingClientRect().width > 0;
      }, null, { timeout: 5000 }).catch(() => {});
      assert.equal(await phone.isShown('turn-notice'), true, '#turn-notice shows in landscape');
      const text = await phone.page.evaluate(() => document.getElementById('turn-notice').textContent);
      assert.match(text, /turn your phone upright/);
      const frame = (await phone.state()).frame;
      await phone.step(5);
      assert.equal((await phone.state()).frame, frame, 'no frame runs in landscape');
      await phone.setScreen({ width: 400, height: 800, dpr: 2 });
      await phone.page.waitForFunction(() => document.getElementById('turn-notice').hidden ||
        document.getElementById('turn-notice').getBoundingClientRect().width === 0, null, { timeout: 5000 }).catch(() => {});
      assert.equal(await phone.isShown('turn-notice'), false, 'the notice goes in portrait');
      await phone.step(2);
      assert.ok((await phone.state()).frame > frame, 'frames run again upright');
    } finally {
      await phone.close();
    }
  });

  // Turned on its side the page holds its sounds (the audio context suspended); upright again
  // they stay held until the first frame has run, the frame that lets go of a held touch.
  it('holds the sounds while on its side and resumes them after the first frame back', async () => {
    const beforeLoad = (page) => page.addInitScript(() => {
      window.__audioCalls = [];
      for (const call of ['suspend', 'resume']) {
        const own = AudioContext.prototype[call];
        AudioContext.prototype[call] = function (...args) {
          window.__audioCalls.push(call);
          return own.apply(this, args);
        };
      }
    });
    const phone = await Phone.open(env.browser, env.url, { seed: 5, width: 400, height: 800, dpr: 2, beforeLoad });
    const calls = () => phone.page.evaluate(() => window.__audioCalls.splice(0));
    const notice = (shown) => phone.page.waitForFunction((want) => {
      const el = document.getElementById('turn-notice');
      return el && !el.hidden === want;
    }, shown, { timeout: 5000 });
    try {
      await phone.step(3);
      await calls();
      await phone.setScreen({ width: 800, height: 400, dpr: 2 });
      await notice(true);
      assert.deepEqual(await calls(), ['suspend'], 'the sounds are held on its side');
      await phone.step(5);
      await phone.setScreen({ width: 400, height: 800, dpr: 2 });
      await notice(false);
      assert.deepEqual(await calls(), [], 'upright, the sounds wait for a frame');
      await phone.step(1);
      assert.deepEqual(await calls(), ['resume'], 'the first frame back lets them go on');
      await phone.step(2);
      assert.deepEqual(await calls(), [], 'once');
    } finally {
      await phone.close();
    }
  });

  for (const answer of ['granted', 'denied']) {
    it(`asks for motion access on the first touch (iOS), answered ${answer}`, async () => {
      const phone = await Phone.open(env.browser, env.url, { seed: 5, width: 390, height: 844, dpr: 3, permission: answer });
      try {
        await phone.step(3);
        assert.deepEqual((await phone.probe()).permissionCalls, [], 'nothing is asked before a touch');
        await phone.tap(240, 540); // on Play: the touch that opens the dialog
        await phone.page.waitForFunction(() => window.__gh.permissionCalls.length > 0, null, { timeout: 2000 }).catch(() => {});
        await phone.step(3);
        const calls = (await phone.probe()).permissionCalls;
        assert.ok(calls.includes('DeviceOrientationEvent'), `requestPermission was called (${calls})`);
        assert.equal((await phone.state()).room, 'room_logotipo', 'the first touch does not start a hunt');
        assert.equal(await phone.isShown('motion-notice'), answer === 'denied',
          `#motion-notice ${answer === 'denied' ? 'shows' : 'stays hidden'}`);
        await phone.tap(240, 540);
        await phone.step(2);
        assert.equal((await phone.state()).room, 'room_pke', 'the next touch on Play starts a hunt');
        if (answer === 'granted') {
          await phone.orient({ beta: 50, gamma: 20 });
          await phone.step(1);
          assert.ok(kind(await phone.state(), 'pkecursor').x > 240, 'tilt steers the cursor');
        }
      } finally {
        await phone.close();
      }
    });
  }

  it('does not ask where readings already arrive, so the first touch on Play starts a hunt', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: 5, width: 390, height: 844, dpr: 3, permission: 'granted', readsBeforeAsking: true });
    try {
      await phone.orient({ beta: 50, gamma: 0 });
      await phone.step(3);
      await phone.tap(240, 540);
      await phone.step(2);
      assert.deepEqual((await phone.probe()).permissionCalls, [], 'nothing is asked');
      assert.equal((await phone.state()).room, 'room_pke', 'the first touch on Play starts a hunt');
    } finally {
      await phone.close();
    }
  });

  it('loads offline from its service worker after one visit', async () => {
    // A server of its own, shut down before the offline visit: nothing can come from the network.
    const own = await serveSite(siteDir);
    let serving = true;
    const phone = await Phone.open(env.browser, own.url, { seed: 5, width: 400, height: 800, dpr: 1, serviceWorkers: 'allow' });
    try {
      const controlled = await phone.page.evaluate(async () => {
        if (!navigator.serviceWorker) return 'no serviceWorker';
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
          await Promise.race([
            new Promise((ok) => navigator.serviceWorker.addEventListener('controllerchange', ok, { once: true })),
            new Promise((ok) => setTimeout(ok, 5000)),
          ]);
        }
        return navigator.serviceWorker.controller ? 'controlled' : 'not controlled';
      });
      if (controlled === 'not controlled') await phone.reload(); // a worker controls the pages loaded after it
      assert.ok(await phone.page.evaluate(() => !!navigator.serviceWorker.controller), `the service worker controls the page (${controlled})`);
      await own.close();
      serving = false;
      await phone.context.setOffline(true);
      const responses = [];
      phone.page.on('response', (r) => responses.push(r));
      await phone.reload();
      const page = responses.find((r) => r.request().resourceType() === 'document');
      assert.ok(page && page.fromServiceWorker(), 'the page comes from the service worker');
      assert.ok(responses.filter((r) => r.url().endsWith('.wasm')).every((r) => r.fromServiceWorker()), 'so does the wasm');
      await phone.step(3);
      assert.equal((await phone.state()).room, 'room_logotipo');
      const failures = checkScreen('title', await phone.playArea());
      assert.deepEqual(failures, [], 'the title shows in full offline');
    } finally {
      await phone.close();
      if (serving) await own.close();
    }
  });
});
