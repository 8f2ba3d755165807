// A whole hunt on a phone: from the title through the search, the blaster and the trap to the
// results and back, played with touches and orientation events only, the page stepping frames
// on request. What the hunt left behind is then checked piece by piece.

import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { HuntBot } from './lib/hunt_bot.mjs';
import { desktopScreenshot, simulate } from './lib/native.mjs';
import { PageDriver, Phone } from './lib/phone.mjs';
import { meanDifference } from './lib/png.mjs';
import { checkScreen, checkTitleAgain } from './lib/screens.mjs';
import { hapticTable, startBrowser } from './lib/site.mjs';

const SEED = 7;
// A hung page must fail the run rather than hold it.
const LIMIT_MS = 120000;
const RECORDS_ITEM = 'ghosthunt.recordes.ini';
// Two renderers of the same art (SDL's software renderer, Chromium's canvas) differ in their
// filtering and anti-aliasing, never in what is drawn where.
const MAX_MEAN_DIFFERENCE = 0.03;

describe('a whole hunt played by touch and tilt', { timeout: LIMIT_MS }, () => {
  let env, phone, driver;
  const screens = {}; // name -> { picture, script, state }
  const events = [];
  let vibrations = [];

  before(async () => {
    env = await startBrowser();
    // A phone's portrait screen at the pixel ratio of most of them; the comparison with the
    // desktop's picture wants one CSS pixel per game unit, so the window is the play area.
    phone = await Phone.open(env.browser, env.url, { seed: SEED, width: 480, height: 800, dpr: 1 });
    driver = new PageDriver(phone);
    const bot = new HuntBot(driver);
    const checkpoint = async (name) => {
      events.push(...(await phone.dump('events')).events);
      screens[name] = { picture: await phone.playArea(), script: driver.scriptText(), state: await phone.state() };
    };
    await bot.toTitle();
    await checkpoint('title');
    let fighting = 0;
    await bot.wholeHunt(checkpoint, async () => {
      if (++fighting === 30) await checkpoint('fight');
    });
    vibrations = (await phone.probe()).vibrations;
  }, { timeout: LIMIT_MS });

  after(async () => {
    if (env) await env.stop();
  });

  it('goes through every phase of the hunt and back to the title', () => {
    const room = (n) => screens[n].state.room;
    const has = (n, kind) => screens[n].state.entities.some((e) => e.kind === kind);
    assert.equal(room('title'), 'room_logotipo');
    assert.equal(room('hunt start'), 'room_pke');
    assert.ok(has('search', 'marcadorghost'), 'the search ends with the ghost located');
    assert.ok(has('blaster', 'nblaster') && has('blaster', 'grab'), 'the blaster has caught the ghost');
    assert.ok(has('trap', 'ghostdead'), 'the ghost is captured');
    assert.ok(has('results', 'pressanykey'), 'the results prompt is up');
    assert.equal(screens.results.state.globals.totalghosts, 1);
    assert.equal(room('title again'), 'room_logotipo');
  });

  it('plays the very game the native simulator plays for the same inputs', () => {
    for (const [name, shot] of Object.entries(screens)) {
      const native = simulate(SEED, shot.script + 'dump state\n').dumps.at(-1);
      assert.deepEqual(shot.state, native, `the state at "${name}" differs from the native simulator's`);
    }
  });

  it('shows each screen with its own colours where the game draws them', () => {
    const failures = [];
    for (const [name, shot] of Object.entries(screens)) failures.push(...checkScreen(name, shot.picture));
    failures.push(...checkTitleAgain(screens.title.picture, screens['title again'].picture));
    assert.deepEqual(failures, []);
  });

  for (const name of ['title', 'fight']) {
    it(`draws the ${name} as the desktop's offscreen screenshot of the same script`, (t) => {
      const desktop = desktopScreenshot(SEED, screens[name].script);
      const d = meanDifference(screens[name].picture, desktop);
      t.diagnostic(`mean difference from the desktop's picture: ${(d * 100).toFixed(2)} %`);
      assert.ok(d <= MAX_MEAN_DIFFERENCE, `mean difference ${(d * 100).toFixed(2)} % (at most ${MAX_MEAN_DIFFERENCE * 100} %)`);
    });
  }

  it('keeps the records in their localStorage item, as the records file would hold them', async () => {
    const item = await phone.page.evaluate((k) => localStorage.getItem(k), RECORDS_ITEM);
    assert.equal(await phone.records(), item);
    const native = simulate(SEED, screens.results.script);
    assert.ok(native.records, 'the native simulator saved records');
    assert.equal(item, native.records);
    const g = screens.results.state.globals;
    assert.match(item, /^totalghosts=1$/m);
    assert.match(item, new RegExp(`^besttimeini=${g.besttime}$`, 'm'));
  });

  it('vibrates with the haptic table\'s pattern for every effect the game plays', (t) => {
    const table = hapticTable();
    const expected = [];
    for (const e of events) {
      if (e.op === 'haptic') expected.push(table.get(e.effect).durationMs);
      else if (e.op === 'haptic_stop') expected.push(0);
    }
    assert.ok(expected.length >= 3, 'the hunt plays haptic effects');
    t.diagnostic(`${expected.length} vibrations: ${JSON.stringify(vibrations)}`);
    const played = vibrations.map((p) => (Array.isArray(p) ? (p.length ? p : [0]) : [p]));
    assert.deepEqual(played.map((p) => p.length === 1 ? p[0] : p), expected);
  });

  it('loads with no Content-Security-Policy violation and no script error', async () => {
    const { csp } = await phone.probe();
    assert.deepEqual(csp, [], 'securitypolicyviolation events');
    assert.deepEqual(phone.cspConsole, [], 'console reports of the policy');
    assert.deepEqual(phone.errors, [], 'uncaught errors');
    const policy = await phone.page.evaluate(() =>
      document.querySelector('meta[http-equiv="Content-Security-Policy" i]')?.getAttribute('content') ?? null);
    assert.ok(policy, 'index.html has its policy');
    assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'(;|$)/);
    assert.doesNotMatch(policy, /unsafe-inline|'unsafe-eval'/);
  });

  it('shows the count and best time after a reload, read back from the records item', async (t) => {
    const records = await phone.records();
    await phone.reload();
    await phone.step(3);
    const st = await phone.state();
    const g = screens.results.state.globals;
    assert.equal(st.room, 'room_logotipo');
    assert.equal(st.globals.totalghosts, 1);
    assert.equal(st.globals.besttime, g.besttime);
    const texts = (await phone.dump('draw')).draw.filter((o) => o.op === 'text').map((o) => o.text);
    const pad = (n) => String(n).padStart(2, ' ');
    const shown = `ghosts captured: 1\nrecord: ${pad(g.btmin)}:${pad(g.btsec)}:${pad(g.btmil)}`;
    assert.ok(texts.includes(shown), `the title shows ${JSON.stringify(shown)} (drew ${JSON.stringify(texts)})`);
    const desktop = desktopScreenshot(SEED, 'frames 3\n', { records });
    const d = meanDifference(await phone.playArea(), desktop);
    t.diagnostic(`mean difference from the desktop's title with the same records: ${(d * 100).toFixed(2)} %`);
    assert.ok(d <= MAX_MEAN_DIFFERENCE, `the title matches the desktop's with the same records: ${(d * 100).toFixed(2)} %`);
  });
});
