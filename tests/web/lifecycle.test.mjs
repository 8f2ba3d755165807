// What a phone's browser does around the game: hiding the page, turning the phone sideways,
// asking for motion access on iOS, and starting with no network.

import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { HuntBot } from './lib/hunt_bot.mjs';
import { PageDriver, Phone } from './lib/phone.mjs';
import { checkScreen } from './lib/screens.mjs';
import { serveSite } from './lib/server.mjs';
import { siteDir, startBrowser } from './lib/site.mjs';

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
      await phone.setHidden(false);
      await phone.step(2);
      st = await phone.state();
      assert.ok(st.frame > frame, 'frames run again once the page shows');
      assert.equal(st.globals.atirando, 0, 'the touch held when the page was hidden is let go');
      assert.equal(kind(st, 'grab'), undefined, 'the catch ends with the touch');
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
