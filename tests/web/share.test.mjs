// Sharing a hunt: a hunt played by touch and tilt is shared as a link, and the link opened in a
// fresh browser context replays it to the same results as the native simulator given the
// link's script; a viewer's records are never written; bad links say so in one sentence; the
// best hunt's script is kept only when the records' own rule makes a new best; a session
// recorded by the desktop build plays as a link in the browser.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fieldOfScript, playToSharedLink, scriptOfLink, simulateScript } from './lib/links.mjs';
import { PageDriver, Phone } from './lib/phone.mjs';
import { desktopBinary, repo, requireFile, startBrowser } from './lib/site.mjs';

const SEED = 7;
const LIMIT_MS = 240000;
const RECORDS_ITEM = 'ghosthunt.recordes.ini';
const BEST_ITEM = 'ghosthunt.besthunt.sim';
// A viewer with records of their own, which watching must leave as they are.
const VIEWER_RECORDS = '[save1]\nbesttimeini=900\nrbtmil=3\nrbtsec=4\nrbtmin=0\ntotalghosts=42\n';
// Longer than any hunt the tests watch.
const MAX_WATCH_FRAMES = 20000;

const storedItem = (phone, key) => phone.page.evaluate((k) => window.localStorage.getItem(k), key);
const watchStatus = (phone) => phone.run(() => window.ghTest.sharing.status());

// Steps a watching page to the replay's end; returns the frames it took.
async function watchToEnd(phone) {
  for (let frames = 0; frames < MAX_WATCH_FRAMES; frames += 300) {
    const s = await watchStatus(phone);
    assert.ok(s.active, 'the page is watching');
    if (s.done) return frames;
    await phone.step(300);
  }
  throw new Error('the replay never ended');
}

async function pressKey(phone, key) {
  await phone.page.keyboard.down(key);
  await phone.step(1);
  await phone.page.keyboard.up(key);
  await phone.step(1);
}

describe('a shared hunt', { timeout: LIMIT_MS }, () => {
  let env, player, link, results;

  before(async () => {
    env = await startBrowser();
    player = await Phone.open(env.browser, env.url, { seed: SEED, width: 390, height: 844, dpr: 2 });
    ({ results, link } = await playToSharedLink(player, new PageDriver(player)));
  }, { timeout: LIMIT_MS });

  after(async () => {
    if (env) await env.stop();
  });

  it('is offered on the results, clear of the game\'s texts and in the safe area', async () => {
    const bar = await player.run(() => {
      const shown = [...document.querySelectorAll('#share-bar button')].filter((b) => !b.hidden).map((b) => {
        const r = b.getBoundingClientRect();
        return { text: b.textContent, top: r.top, bottom: r.bottom, left: r.left, right: r.right };
      });
      return { shown, rect: window.ghTest.canvasRect() };
    });
    assert.deepEqual(bar.shown.map((b) => b.text), ['Share this hunt', 'Watch again']);
    // The game's texts on the results, in play units: none may sit under a button.
    const texts = (await player.dump('draw')).draw.filter((o) => o.op === 'text');
    const toPlayY = (y) => ((y - bar.rect.top) * 800) / bar.rect.height;
    const lowest = Math.max(...bar.shown.map((b) => toPlayY(b.bottom)));
    for (const t of texts) {
      assert.ok(t.y - 40 > lowest, `"${t.text}" at y ${t.y} is clear of the controls (down to ${lowest.toFixed(0)})`);
    }
    for (const b of bar.shown) {
      assert.ok(b.left >= 0 && b.right <= 390 && b.top >= 0, `${b.text} is on the screen`);
    }
  });

  it('copies the link to the clipboard on a tap of "Share this hunt" where there is no share sheet', async () => {
    await player.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(env.url).origin });
    const hasShare = await player.run(() => typeof navigator.share === 'function');
    if (hasShare) await player.page.evaluate(() => { navigator.share = undefined; });
    // A real click (a user activation), as the clipboard requires.
    await player.page.click('#share-bar [data-action="share"]');
    await player.waitUntil(() => !document.getElementById('share-notice').hidden, undefined, 5000);
    assert.equal(await player.page.evaluate(() => navigator.clipboard.readText()), link);
    const said = await player.run(() => document.querySelector('#share-notice p').textContent);
    assert.equal(said, 'The link to this hunt is copied: paste it anywhere to share it.');
    await player.run(() => document.querySelector('#share-notice button').click());
  });

  it('holds a script the native simulator plays to the same results', () => {
    const script = scriptOfLink(link);
    assert.match(script, /^# ghosthunt script 1\n# seed \d+\n/);
    const native = simulateScript(script);
    assert.equal(native.room, 'room_pke');
    assert.ok(native.entities.some((e) => e.kind === 'pressanykey'), 'the native replay ends on the results');
    for (const k of ['ytmin', 'ytsec', 'ytmil', 'besttime', 'totalghosts']) {
      assert.equal(native.globals[k], results.globals[k], `${k} as the hunt ended`);
    }
  });

  it('fits a whole hunt in 16 KB of link', (t) => {
    const script = scriptOfLink(link);
    t.diagnostic(`link ${link.length} characters; script ${script.length} bytes, ${script.split('\n').length} lines`);
    assert.ok(link.length <= 16 * 1024, `the link is ${link.length} characters`);
  });

  it('replays in a fresh context exactly, and leaves the viewer\'s records alone', async () => {
    const hash = link.slice(link.indexOf('#'));
    const viewer = await Phone.open(env.browser, env.url, { seed: 1234, hash, records: VIEWER_RECORDS });
    try {
      let s = await watchStatus(viewer);
      assert.ok(s.active, 'the link is being watched');
      assert.equal(await viewer.isShown('replay-mark'), true, 'the replay is marked');
      await watchToEnd(viewer);
      const watched = await viewer.state();
      const native = simulateScript(scriptOfLink(link));
      assert.deepEqual(watched, native, 'the watched hunt ends as the native simulator\'s');
      for (const k of ['ytmin', 'ytsec', 'ytmil']) assert.equal(watched.globals[k], results.globals[k], `the replay's ${k}`);
      assert.equal(await storedItem(viewer, RECORDS_ITEM), VIEWER_RECORDS, 'the viewer\'s records are untouched');
      assert.equal(await storedItem(viewer, BEST_ITEM), null, 'a watched hunt is not the viewer\'s best');
      const { vibrations } = await viewer.probe();
      assert.deepEqual(vibrations, [], 'no vibration unless asked');
      // Back to the viewer's own game: the title, with their 42 ghosts.
      await viewer.run(() => document.querySelector('#share-bar [data-action="play"]').click());
      await viewer.step(3);
      s = await watchStatus(viewer);
      assert.equal(s.active, false);
      const own = await viewer.state();
      assert.equal(own.room, 'room_logotipo');
      assert.equal(own.globals.totalghosts, 42);
      assert.equal(await viewer.run(() => location.hash), '', 'the link is gone from the address');
      assert.equal(await storedItem(viewer, RECORDS_ITEM), VIEWER_RECORDS);
      assert.deepEqual(viewer.errors, []);
    } finally {
      await viewer.close();
    }
  });

  it('keeps the player\'s new best beside the records, for "Watch your best"', async () => {
    const best = await storedItem(player, BEST_ITEM);
    assert.ok(best, 'the first finished hunt is a new best');
    const native = simulateScript(best);
    assert.equal(native.globals.besttime, results.globals.besttime, 'the kept script makes the same best time');
  });

  const bad = [
    ['cut short', () => link.slice(link.indexOf('#'), link.indexOf('#') + Math.floor((link.length - link.indexOf('#')) / 2)),
      'This hunt link is cut short or damaged, so its hunt cannot be played.'],
    ['not base64', () => '#hunt=not*base64!', 'This hunt link is damaged: it holds characters a hunt link never has.'],
    ['of another version', () => '#hunt=' + fieldOfScript('# ghosthunt script 2\n# seed 7\nframes 30\n'),
      'This hunt was recorded by another version of the game, which this one cannot play.'],
    ['never finishing a hunt', () => '#hunt=' + fieldOfScript('# ghosthunt script 1\n# seed 7\nframes 30\npress 240 540\nframes 1\nrelease\nframes 200\n'),
      'This hunt link never finishes its hunt, so there is nothing to watch.'],
    // 64 MB of one repeated line: a link of some 90 KB that would unpack without end.
    ['huge', () => '#hunt=' + fieldOfScript('# ghosthunt script 1\n# seed 7\n' + 'frames 1\n'.repeat(7 * 1024 * 1024)),
      'This hunt link is far too large to be a hunt, so it was not opened.'],
    ['not a script', () => '#hunt=' + fieldOfScript('<html>hello</html>\n'), 'This hunt link does not hold a hunt this game can read.'],
  ];
  for (const [name, hashOf, sentence] of bad) {
    it(`says in one sentence that a link ${name} cannot be watched, and offers the title`, async () => {
      const viewer = await Phone.open(env.browser, env.url, { seed: 5, hash: hashOf(), records: VIEWER_RECORDS });
      try {
        const notice = await viewer.run(() => {
          const n = document.getElementById('share-notice');
          return { shown: !n.hidden, text: n.querySelector('p').textContent, button: n.querySelector('button').textContent };
        });
        assert.deepEqual(notice, { shown: true, text: sentence, button: 'Go to the title' });
        assert.equal((await watchStatus(viewer)).active, false);
        await viewer.run(() => document.querySelector('#share-notice button').click());
        await viewer.step(3);
        const st = await viewer.state();
        assert.equal(st.room, 'room_logotipo');
        assert.equal(st.globals.totalghosts, 42);
        assert.equal(await storedItem(viewer, RECORDS_ITEM), VIEWER_RECORDS);
        assert.deepEqual(viewer.errors, []);
      } finally {
        await viewer.close();
      }
    });
  }

  // Hunts ended at once by the debug keys: the frame count at the results is the hunt's time.
  async function quickHunt(phone, frames) {
    await phone.tap(240, 540);
    await phone.step(2);
    await phone.step(frames);
    await pressKey(phone, '4');
    await phone.step(150);
  }

  it('keeps the best hunt only when the records\' rule makes a new best, and never over the records', async () => {
    // A best of 150 frames; the results compare 60 frames after key 4, so a hunt of some 260
    // frames is no new best, and one of some 70 is.
    const records = '[save1]\nbesttimeini=150\nrbtmil=0\nrbtsec=5\nrbtmin=0\ntotalghosts=2\n';
    const phone = await Phone.open(env.browser, env.url, { seed: 9, query: 'debugkeys', records });
    try {
      await phone.step(3);
      await quickHunt(phone, 200);
      let st = await phone.state();
      assert.equal(st.globals.totalghosts, 3);
      assert.equal(st.globals.besttime, 150, 'no new best');
      assert.equal(await storedItem(phone, BEST_ITEM), null, 'a slower hunt is not kept');
      await phone.tap(240, 400); // the prompt: back to the title
      await phone.step(5);
      await quickHunt(phone, 10);
      st = await phone.state();
      assert.ok(st.globals.besttime < 150, 'a new best');
      const best = await storedItem(phone, BEST_ITEM);
      assert.ok(best, 'the new best is kept');
      const native = simulateScript(best);
      assert.equal(native.globals.besttime, st.globals.besttime);
      // "Watch your best" on the title plays it.
      await phone.tap(240, 400);
      await phone.step(5);
      assert.equal(await phone.isShown('share-bar'), true);
      await phone.run(() => document.querySelector('#share-bar [data-action="best"]').click());
      await watchToEnd(phone);
      const watched = await phone.state();
      assert.deepEqual(watched, simulateScript(best));
      assert.equal(await storedItem(phone, RECORDS_ITEM), (await phone.records()));
    } finally {
      await phone.close();
    }
  });

  it('leaves the records saved when the best hunt\'s item cannot be', async () => {
    const records = '[save1]\nbesttimeini=16200\nrbtmil=99\nrbtsec=59\nrbtmin=9\ntotalghosts=0\n';
    const phone = await Phone.open(env.browser, env.url, {
      seed: 11, query: 'debugkeys', records,
      beforeLoad: (page) => page.addInitScript((key) => {
        // A full storage, as the browser reports it, for the best hunt's item alone.
        const realSetItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function setItem(k, v) {
          if (this === window.localStorage && k === key) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
          return realSetItem.call(this, k, v);
        };
      }, BEST_ITEM),
    });
    try {
      await phone.step(3);
      await quickHunt(phone, 60);
      const st = await phone.state();
      assert.equal(st.globals.totalghosts, 1);
      const saved = await storedItem(phone, RECORDS_ITEM);
      assert.match(saved, /^totalghosts=1$/m);
      assert.match(saved, new RegExp(`^besttimeini=${st.globals.besttime}$`, 'm'));
      assert.equal(await storedItem(phone, BEST_ITEM), null);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });
});

describe('a hunt recorded on the desktop', { timeout: LIMIT_MS }, () => {
  let env, dir;
  before(async () => { env = await startBrowser(); dir = mkdtempSync(join(tmpdir(), 'gh-web-test-')); });
  after(async () => {
    if (env) await env.stop();
    if (dir) rmSync(dir, { recursive: true, force: true });
  });

  it('plays as a link in the browser to the hunt the desktop played, and its script in the simulator', async (t) => {
    // The desktop build in a real window on a virtual display, played with the mouse and keys.
    const records = join(dir, 'recordes.ini'), recording = join(dir, 'session.sim');
    writeFileSync(records, '[save1]\ntotalghosts=2\n');
    execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24 -nolisten tcp',
      join(repo, 'tests/web/lib/desktop_session.sh'), requireFile(desktopBinary, 'build the release preset'), records, recording],
    { stdio: ['ignore', 'ignore', 'inherit'], timeout: 60000 });
    const script = readFileSync(recording, 'utf8');
    const desktopSaved = readFileSync(records, 'utf8');
    assert.match(desktopSaved, /^totalghosts=3$/m, 'the desktop finished a hunt and saved it');
    const hash = '#hunt=' + fieldOfScript(script);
    t.diagnostic(`the desktop's recording: ${script.length} bytes; its link's fragment ${hash.length} characters`);
    const viewer = await Phone.open(env.browser, env.url, { seed: 3, hash, records: VIEWER_RECORDS });
    try {
      await watchToEnd(viewer);
      const watched = await viewer.state();
      assert.deepEqual(watched, simulateScript(script), 'the browser plays it as the simulator does');
      // The time and the count the desktop saved are the ones the browser's replay made.
      const saved = Object.fromEntries([...desktopSaved.matchAll(/^(\w+)=(\S+)$/gm)].map((m) => [m[1], Number(m[2])]));
      assert.equal(watched.globals.totalghosts, saved.totalghosts);
      assert.equal(watched.globals.besttime, saved.besttimeini);
      assert.deepEqual([watched.globals.btmin, watched.globals.btsec, watched.globals.btmil], [saved.rbtmin, saved.rbtsec, saved.rbtmil]);
      assert.equal(await storedItem(viewer, RECORDS_ITEM), VIEWER_RECORDS);
    } finally {
      await viewer.close();
    }
  });
});
