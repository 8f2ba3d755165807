// The phone's input as the game receives it: which way tilting steers the cursor, and where a
// touch lands through the letterbox at different window sizes and pixel ratios.

import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { Phone } from './lib/phone.mjs';
import { startBrowser } from './lib/site.mjs';
import { gravityOf, hundredths, targetX, targetY } from './lib/tilt.mjs';

// A hung page must fail the run rather than hold it.
const LIMIT_MS = 120000;

const cursorOf = (st, kind) => st.entities.find((e) => e.kind === kind);

describe('steering by tilt in portrait', { timeout: LIMIT_MS }, () => {
  let env, phone;
  before(async () => {
    env = await startBrowser();
    phone = await Phone.open(env.browser, env.url, { seed: 3, width: 390, height: 844, dpr: 3 });
    await phone.orient({ beta: 50, gamma: 0 });
    await phone.step(3);
    await phone.tap(240, 540); // Play
    await phone.step(1);
  });
  after(async () => { if (env) await env.stop(); });

  // Held 50 degrees up from flat, then one tilt at a time; the cursor snaps onto the target
  // the steering table gives for the phone's gravity.
  const held = { beta: 50, gamma: 0 };
  const cases = [
    { name: 'the right edge down moves the cursor right', beta: 50, gamma: 15, moves: (c, n) => c.x > n.x },
    { name: 'the left edge down moves the cursor left', beta: 50, gamma: -15, moves: (c, n) => c.x < n.x },
    { name: 'the top away moves the cursor up', beta: 30, gamma: 0, moves: (c, n) => c.y < n.y },
    { name: 'the top toward the player moves the cursor down', beta: 62, gamma: 0, moves: (c, n) => c.y > n.y },
    { name: 'a far tilt right reaches the right end of the sweep', beta: 50, gamma: 40, moves: (c) => c.x === 440 },
  ];

  const expected = ({ beta, gamma }) => {
    const g = gravityOf(beta, gamma);
    return { x: targetX(hundredths(g.x)), y: targetY(hundredths(g.z)) };
  };

  const cursorAfter = async (angles) => {
    await phone.orient(angles);
    await phone.step(1);
    const st = await phone.state();
    assert.equal(st.room, 'room_pke');
    return cursorOf(st, 'pkecursor');
  };

  for (const c of cases) {
    it(c.name, async () => {
      const neutral = await cursorAfter(held);
      const want = expected(held);
      assert.ok(Math.abs(neutral.x - want.x) <= 1 && Math.abs(neutral.y - want.y) <= 1,
        `held: cursor at ${neutral.x},${neutral.y}, the table's target ${want.x},${want.y}`);
      const moved = await cursorAfter(c);
      const target = expected(c);
      assert.ok(c.moves(moved, neutral), `cursor went from ${neutral.x},${neutral.y} to ${moved.x},${moved.y}`);
      assert.ok(Math.abs(moved.x - target.x) <= 1 && Math.abs(moved.y - target.y) <= 1,
        `cursor at ${moved.x},${moved.y}, the table's target ${target.x},${target.y}`);
    });
  }
});

describe('a touch lands at the game point under the finger', { timeout: LIMIT_MS }, () => {
  let env;
  before(async () => { env = await startBrowser(); });
  after(async () => { if (env) await env.stop(); });

  // A narrow tall phone (bars above and below) and a wide tablet-like window (bars at the sides).
  const screens = [
    { width: 360, height: 740, dpr: 3 },
    { width: 700, height: 820, dpr: 1.5 },
  ];
  // The sound and vibration buttons on the title, whose boxes the game's state gives: points
  // just inside toggle the button's setting, points just outside do not.
  // Points 3 units inside and outside the middles of a box's edges are inside and outside the
  // button whether its touch area is the box or the ellipse in it.
  const mid = (lo, hi) => (lo + hi) / 2;
  const probes = [
    { button: 'btsound', setting: 'ligarsom', at: (b) => [b[0] + 3, mid(b[1], b[3])], toggles: true },
    { button: 'btsound', setting: 'ligarsom', at: (b) => [b[0] - 3, mid(b[1], b[3])], toggles: false },
    { button: 'btsound', setting: 'ligarsom', at: (b) => [mid(b[0], b[2]), b[1] + 3], toggles: true },
    { button: 'btsound', setting: 'ligarsom', at: (b) => [mid(b[0], b[2]), b[1] - 3], toggles: false },
    { button: 'btvibra', setting: 'vibracaoativar', at: (b) => [b[2] - 3, mid(b[1], b[3])], toggles: true },
    { button: 'btvibra', setting: 'vibracaoativar', at: (b) => [b[2] + 3, mid(b[1], b[3])], toggles: false },
    { button: 'btvibra', setting: 'vibracaoativar', at: (b) => [mid(b[0], b[2]), b[3] - 3], toggles: true },
    { button: 'btvibra', setting: 'vibracaoativar', at: (b) => [mid(b[0], b[2]), b[3] + 3], toggles: false },
  ];


  for (const screen of screens) {
    it(`at ${screen.width}x${screen.height} CSS pixels, pixel ratio ${screen.dpr}`, async () => {
      const phone = await Phone.open(env.browser, env.url, { seed: 1, ...screen });
      try {
        const scale = Math.min(screen.width / 480, screen.height / 800);
        const want = { width: 480 * scale, height: 800 * scale };
        want.left = (screen.width - want.width) / 2;
        want.top = (screen.height - want.height) / 2;
        const r = await phone.canvasRect();
        for (const k of ['left', 'top', 'width', 'height']) {
          assert.ok(Math.abs(r[k] - want[k]) <= 1, `canvasRect().${k} is ${r[k]}, the letterbox's is ${want[k]}`);
        }
        const backing = await phone.page.evaluate(() => {
          const c = document.getElementById('game');
          return { width: c.width, height: c.height };
        });
        assert.ok(backing.width >= Math.floor(r.width * Math.min(screen.dpr, 2)) - 2,
          `the canvas is sharp at the pixel ratio: ${backing.width} backing pixels for ${r.width} CSS pixels`);
        await phone.step(3);
        for (const p of probes) {
          const st = await phone.state();
          const box = cursorOf(st, p.button).bbox;
          const [gx, gy] = p.at(box);
          const before = st.globals[p.setting];
          await phone.tap(gx, gy);
          await phone.step(1);
          const now = (await phone.state()).globals[p.setting];
          assert.equal(now !== before, p.toggles,
            `a touch at game point ${gx},${gy} (box ${box}) ${p.toggles ? 'should' : 'should not'} toggle ${p.setting}`);
        }
      } finally {
        await phone.close();
      }
    });
  }
});

describe('a desktop browser\'s mouse', { timeout: LIMIT_MS }, () => {
  let env;
  before(async () => { env = await startBrowser(); });
  after(async () => { if (env) await env.stop(); });

  it('places the cursor as the desktop\'s pointer does, and a click is a touch', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: 2, width: 1000, height: 900, dpr: 1, mobile: false, touch: false });
    try {
      await phone.step(3);
      const css = async (gx, gy) => phone.toCss(gx, gy);
      const play = await css(240, 540);
      await phone.page.mouse.click(play.x, play.y);
      await phone.step(2);
      assert.equal((await phone.state()).room, 'room_pke', 'a click on Play starts a hunt');
      for (const [gx, gy] of [[120, 200], [400, 480]]) {
        const p = await css(gx, gy);
        await phone.page.mouse.move(p.x, p.y);
        await phone.step(1);
        const c = cursorOf(await phone.state(), 'pkecursor');
        assert.ok(Math.abs(c.x - gx) <= 1.5 && Math.abs(c.y - gy) <= 1.5, `pointer at ${gx},${gy}, cursor at ${c.x},${c.y}`);
      }
      assert.equal(await phone.isShown('turn-notice'), false, 'a desktop window wider than tall is not asked to turn');
    } finally {
      await phone.close();
    }
  });
});
