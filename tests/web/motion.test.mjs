// Motion access as an iPhone grants it (only during a user activation: the end of a touch, a
// click, a key), and a game that stays playable without it: where no tilt comes, the finger
// steers. The iOS stand-in keeps WebKit's rules (lib/phone.mjs); the page's own calls are made
// by real input sent through the DevTools protocol, which gives no activation of its own.

import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { FingerBot, FingerPageDriver } from './lib/finger_bot.mjs';
import { simulate } from './lib/native.mjs';
import { launchBrowser, Phone } from './lib/phone.mjs';
import { serveSite } from './lib/server.mjs';
import { siteDir, startBrowser } from './lib/site.mjs';
import { hundredths, gravityOf, targetX, targetY } from './lib/tilt.mjs';

// A hung page must fail the run rather than hold it.
const LIMIT_MS = 120000;
const IPHONE = { width: 390, height: 844, dpr: 3 };
// A notch above, a home indicator below (and, to try every side, a margin at each edge).
const SAFE_AREA = { top: 47, left: 12, right: 12, bottom: 34 };

const kind = (st, k) => st.entities.find((e) => e.kind === k);
const noticeText = (phone) => phone.run(() => {
  const el = document.getElementById('motion-notice');
  return el.hidden ? null : el.querySelector('.message').textContent;
});
const untilNotice = (phone, pattern) => phone.waitUntil((src) => {
  const el = document.getElementById('motion-notice');
  return !el.hidden && new RegExp(src).test(el.querySelector('.message').textContent);
}, pattern.source, 10000);
// The "Allow motion" button's middle in game units, or null while it is not shown.
async function allowButton(phone) {
  const box = await phone.run(() => {
    const b = document.getElementById('motion-allow');
    if (!b || b.hidden || b.offsetParent === null) return null;
    const r = b.getBoundingClientRect();
    const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, onTop: top === b, inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight };
  });
  return box;
}

// The button's box (CSS px) as laid out unfolded and folded into its corner.
function buttonBoxes(phone) {
  return phone.run(() => {
    const notice = document.getElementById('motion-notice');
    const box = () => {
      const r = document.getElementById('motion-allow').getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    };
    const open = box();
    notice.classList.add('folded');
    const folded = box();
    notice.classList.remove('folded');
    return { open, folded, width: innerWidth, height: innerHeight };
  });
}

async function tapCss(phone, x, y) {
  const point = { x, y, id: 2, radiusX: 4, radiusY: 4, force: 1 };
  await phone.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await phone.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

describe('motion access on an iPhone', { timeout: LIMIT_MS }, () => {
  let env;
  before(async () => { env = await startBrowser(); });
  after(async () => { if (env) await env.stop(); });

  it('is asked at the end of the first touch, where a call from its start is refused', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: 5, ...IPHONE, permission: 'granted', holdPrompt: true });
    try {
      await phone.step(3);
      // What the page used to do: ask from the touch's start. WebKit refuses it there.
      await phone.run(() => {
        window.__early = [];
        window.addEventListener('touchstart', () => {
          DeviceOrientationEvent.requestPermission().then((a) => window.__early.push(a), (e) => window.__early.push(e.name));
        }, { capture: true, once: true });
      });
      await phone.tap(240, 540); // on Play
      await phone.waitUntil(() => window.__gh.permissionLog.length >= 2 && window.__early.length === 1);
      const log = (await phone.probe()).permissionLog;
      assert.deepEqual(await phone.run(() => window.__early), ['NotAllowedError'], 'asked from touchstart: refused');
      assert.deepEqual(log[0], { api: 'DeviceOrientationEvent', event: 'touchstart', active: false, outcome: 'NotAllowedError' });
      assert.deepEqual(log[1], { api: 'DeviceOrientationEvent', event: 'touchend', active: true, outcome: 'granted' },
        'the page asks from the touch\'s end, with the activation it gives');
      assert.equal(log.length, 2, 'asked once by the page');
      assert.match(await noticeText(phone) ?? '', /That touch asked for motion access/, 'the notice says what the touch did');
      await phone.run(() => window.__gh.answerPrompt());
      await phone.waitUntil(() => document.getElementById('motion-notice').hidden);
      await phone.step(3);
      assert.equal((await phone.state()).room, 'room_logotipo', 'the touch that asked did not press Play');
      await phone.tap(240, 540);
      await phone.step(2);
      assert.equal((await phone.state()).room, 'room_pke', 'the next touch on Play starts a hunt');
      await phone.orient({ beta: 50, gamma: 20 });
      await phone.step(1);
      assert.ok(kind(await phone.state(), 'pkecursor').x > 240, 'tilt steers the cursor');
      assert.equal((await phone.probe()).permissionLog.length, 2, 'nothing more is asked');
    } finally {
      await phone.close();
    }
  });

  // Refused: the finger steers, and the notice's button asks again. Safari keeps a refusal
  // (asked again it answers at once, with no prompt), so the notice then says where to change
  // it; a request that failed is still open, and the button's tap brings the prompt.
  const cases = [
    { name: 'refused', options: { permission: 'denied' }, first: /refused: your finger steers/, again: 'denied', prompts: 1 },
    { name: 'failed', options: { permission: 'granted', failingAsks: 1 }, first: /failed: your finger steers/, again: 'granted', prompts: 1 },
  ];
  for (const c of cases) {
    it(`${c.name}, the finger steers and "Allow motion" asks again`, async () => {
      const phone = await Phone.open(env.browser, env.url, { seed: 5, ...IPHONE, ...c.options });
      try {
        await phone.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: SAFE_AREA });
        await phone.step(3);
        await phone.tap(240, 540);
        await untilNotice(phone, c.first);
        await phone.tap(240, 540);
        await phone.step(2);
        assert.equal((await phone.state()).room, 'room_pke', 'the next touch on Play starts a hunt');
        // The finger places the cursor where it is, and drags it.
        await phone.touchDown(100, 250);
        await phone.step(1);
        let c1 = kind(await phone.state(), 'pkecursor');
        assert.deepEqual([c1.x, c1.y], [100, 250], 'the cursor is under the finger');
        await phone.touchMove(380, 200);
        await phone.step(1);
        c1 = kind(await phone.state(), 'pkecursor');
        assert.deepEqual([c1.x, c1.y], [380, 200], 'and follows it');
        await phone.touchUp();
        await phone.step(1);
        // The sensor reads, but WebKit keeps its readings from a page not granted access.
        await phone.orient({ beta: 50, gamma: 20 });
        await phone.step(1);
        c1 = kind(await phone.state(), 'pkecursor');
        assert.deepEqual([c1.x, c1.y], [380, 200], 'no reading reaches the page: the cursor stays where the finger left it');

        const button = await allowButton(phone);
        assert.ok(button && button.onTop && button.inside, `the "Allow motion" button shows, on top, inside the screen (${JSON.stringify(button)})`);
        const boxes = await buttonBoxes(phone);
        for (const [when, b] of [['shown', boxes.open], ['folded', boxes.folded]]) {
          assert.ok(b.top >= SAFE_AREA.top && b.left >= SAFE_AREA.left && b.right <= boxes.width - SAFE_AREA.right &&
            b.bottom <= boxes.height - SAFE_AREA.bottom, `the button ${when} lies in the safe area (${JSON.stringify(b)})`);
          assert.ok(b.bottom - b.top >= 44 && b.right - b.left >= 44, `the button ${when} is a finger's size`);
        }
        const frame = (await phone.state()).frame;
        await tapCss(phone, button.x, button.y);
        await phone.waitUntil((n) => window.__gh.permissionLog.length === n, 2);
        await phone.step(1);
        const log = (await phone.probe()).permissionLog;
        assert.equal(log[1].event, 'click', 'the button asks from its click');
        assert.equal(log[1].outcome, c.again);
        assert.equal((await phone.probe()).prompts, c.prompts, 'prompts shown');
        const st = await phone.state();
        assert.equal(st.frame, frame + 1);
        assert.equal(kind(st, 'pkecursor').x, 380, 'the button\'s tap is not the game\'s');
        if (c.again === 'denied') {
          await untilNotice(phone, /refused/);
          const hint = await phone.run(() => document.querySelector('#motion-notice .small').textContent);
          assert.match(hint, /Website Settings/, 'says where Safari keeps the refusal');
        } else {
          await phone.waitUntil(() => document.getElementById('motion-notice').hidden);
          await phone.orient({ beta: 50, gamma: -20 });
          await phone.step(1);
          const g = gravityOf(50, -20);
          const cur = kind(await phone.state(), 'pkecursor');
          assert.ok(Math.abs(cur.x - targetX(hundredths(g.x))) <= 1, `the tilt steers again (cursor at ${cur.x})`);
        }
      } finally {
        await phone.close();
      }
    });
  }

  // A tablet's keyboard or mouse: the first activation may be a key or a click. It asks, and
  // is not the game's (the back key would leave the title, the click would press Play).
  const firsts = [
    {
      input: 'key', event: 'keydown',
      // The back key on the title ends the game: no frame runs after it.
      next: (st, frame) => assert.ok(st.frame <= frame + 1, `the next back key reaches the game and ends it (frame ${st.frame})`),
      send: async (phone) => {
        for (const type of ['keyDown', 'keyUp']) {
          await phone.cdp.send('Input.dispatchKeyEvent', { type, key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8 });
        }
      },
    },
    {
      input: 'click', event: 'mousedown',
      next: (st) => assert.equal(st.room, 'room_pke', 'the next click on Play starts a hunt'),
      send: async (phone) => {
        const p = await phone.toCss(240, 540); // on Play
        await phone.page.mouse.click(p.x, p.y);
      },
    },
  ];
  for (const f of firsts) {
    it(`is asked by a ${f.input} where that is the first activation, and it is not the game's`, async () => {
      const phone = await Phone.open(env.browser, env.url, { seed: 5, ...IPHONE, permission: 'granted', holdPrompt: true });
      try {
        await phone.step(3);
        await f.send(phone);
        await phone.waitUntil(() => window.__gh.permissionLog.length === 1);
        const [call] = (await phone.probe()).permissionLog;
        assert.deepEqual(call, { api: 'DeviceOrientationEvent', event: f.event, active: true, outcome: 'granted' });
        assert.match(await noticeText(phone) ?? '', new RegExp(`That ${f.input} asked for motion access`));
        await phone.run(() => window.__gh.answerPrompt());
        await phone.waitUntil(() => document.getElementById('motion-notice').hidden);
        await phone.step(3);
        const st = await phone.state();
        assert.equal(st.room, 'room_logotipo', 'still on the title');
        assert.equal(st.frame, 3 + 3, 'the game ran on');
        await f.send(phone);
        await phone.step(3);
        assert.equal((await phone.probe()).permissionLog.length, 1, 'asked once');
        f.next(await phone.state(), st.frame);
      } finally {
        await phone.close();
      }
    });
  }

  it('lies under the turn notice when the phone is held sideways', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: 5, ...IPHONE, permission: 'denied' });
    try {
      await phone.step(3);
      await phone.tap(240, 540);
      await untilNotice(phone, /refused/);
      await phone.setScreen({ width: 844, height: 390, dpr: 3 });
      await phone.waitUntil(() => !document.getElementById('turn-notice').hidden);
      assert.equal(await phone.isShown('turn-notice'), true);
      assert.equal(await phone.isShown('motion-notice'), false, 'the motion notice is not over "turn your phone upright"');
      const top = await phone.run(() => document.elementFromPoint(innerWidth / 2, 40).id);
      assert.equal(top, 'turn-notice');
      await phone.setScreen({ ...IPHONE });
      await phone.waitUntil(() => document.getElementById('turn-notice').hidden);
      assert.equal(await phone.isShown('motion-notice'), true, 'upright again, the motion notice is back');
    } finally {
      await phone.close();
    }
  });
});

describe('a desktop browser that offers the question', { timeout: LIMIT_MS }, () => {
  let env;
  before(async () => { env = await startBrowser(); });
  after(async () => { if (env) await env.stop(); });

  it('lets the first click reach the game and asks nothing', async () => {
    const phone = await Phone.open(env.browser, env.url, {
      seed: 2, width: 1000, height: 900, dpr: 1, mobile: false, touch: false, permission: 'granted', noReadings: true,
    });
    try {
      await phone.step(3);
      const play = await phone.toCss(240, 540);
      await phone.page.mouse.click(play.x, play.y);
      await phone.step(2);
      assert.equal((await phone.state()).room, 'room_pke', 'the first click on Play starts a hunt');
      assert.deepEqual((await phone.probe()).permissionLog, [], 'nothing is asked');
      assert.equal(await phone.isShown('motion-notice'), false);
    } finally {
      await phone.close();
    }
  });
});

describe('a phone that gives no tilt readings', { timeout: LIMIT_MS }, () => {
  let env;
  before(async () => { env = await startBrowser(); });
  after(async () => { if (env) await env.stop(); });

  it('steers by finger once the grace time passes, and hands steering to the first readings', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: 4, ...IPHONE, noReadings: true });
    try {
      await phone.step(3);
      await untilNotice(phone, /No tilt readings: your finger steers/);
      assert.equal(await allowButton(phone), null, 'nothing to ask: no button');
      await phone.tap(240, 540);
      await phone.step(2);
      assert.equal((await phone.state()).room, 'room_pke', 'the first touch on Play starts a hunt');
      await phone.touchDown(120, 220);
      await phone.step(1);
      const held = kind(await phone.state(), 'pkecursor');
      assert.deepEqual([held.x, held.y], [120, 220], 'the cursor is under the finger');
      await phone.touchUp();
      await phone.step(1);
      // The sensor wakes up: tilt steers from its first reading, the finger only touches.
      await phone.orient({ beta: 50, gamma: 20 });
      assert.equal(await noticeText(phone), null, 'the notice goes with the first reading');
      await phone.touchDown(100, 450);
      await phone.step(1);
      const g = gravityOf(50, 20);
      const want = { x: targetX(hundredths(g.x)), y: targetY(hundredths(g.z)) };
      const now = kind(await phone.state(), 'pkecursor');
      assert.ok(Math.abs(now.x - want.x) <= 1 && Math.abs(now.y - want.y) <= 1,
        `the tilt steers: cursor at ${now.x},${now.y}, the tilt's target ${want.x},${want.y}`);
      await phone.touchUp();
    } finally {
      await phone.close();
    }
  });
});

describe('a whole hunt by finger on an iPhone refused motion access', { timeout: LIMIT_MS }, () => {
  let env, phone, driver;
  const screens = {};

  before(async () => {
    env = await startBrowser();
    // One CSS pixel per game unit, as in the tilt hunt, so that the script's points are exact.
    phone = await Phone.open(env.browser, env.url, { seed: 7, width: 480, height: 800, dpr: 1, permission: 'denied', noReadings: true });
    driver = new FingerPageDriver(phone);
    const bot = new FingerBot(driver);
    const checkpoint = async (name) => { screens[name] = { script: driver.scriptText(), state: await phone.state() }; };
    await driver.frames(3);
    await phone.tap(240, 540, 0); // asks; refused; not the game's
    await untilNotice(phone, /refused/);
    await driver.frames(1);
    await checkpoint('title');
    await bot.wholeHunt(checkpoint);
  }, { timeout: LIMIT_MS });

  after(async () => { if (env) await env.stop(); });

  it('goes from the title through the search, the blaster and the trap to the results', () => {
    const has = (n, k) => screens[n].state.entities.some((e) => e.kind === k);
    assert.equal(screens['hunt start'].state.room, 'room_pke');
    assert.ok(has('search', 'marcadorghost'), 'the ghost is located');
    assert.ok(has('blaster', 'grab'), 'the held finger catches the ghost');
    assert.ok(has('trap', 'ghostdead'), 'the ghost is captured');
    assert.equal(screens.results.state.globals.totalghosts, 1);
    assert.equal(screens['title again'].state.room, 'room_logotipo');
  });

  it('plays the very game the native simulator plays with the pointer and the touch', () => {
    for (const [name, shot] of Object.entries(screens)) {
      const native = simulate(7, shot.script + 'dump state\n').dumps.at(-1);
      assert.deepEqual(shot.state, native, `the state at "${name}" differs from the native simulator's`);
    }
  });

  it('asked once, and ran with no script error and no Content-Security-Policy violation', async () => {
    const probe = await phone.probe();
    assert.equal(probe.permissionLog.length, 1);
    assert.deepEqual(phone.errors, []);
    assert.deepEqual(probe.csp, [], 'securitypolicyviolation events (the notice and its button shown)');
    assert.deepEqual(phone.cspConsole, []);
  });
});

describe('the page as a screen reader and a zooming reader get it', { timeout: LIMIT_MS }, () => {
  let env;
  before(async () => { env = await startBrowser(); });
  after(async () => { if (env) await env.stop(); });

  // The accessibility tree Chromium builds for the page: role and name of every node.
  const axNodes = async (phone) => {
    await phone.cdp.send('Accessibility.enable');
    const { nodes } = await phone.cdp.send('Accessibility.getFullAXTree');
    return nodes.filter((n) => !n.ignored).map((n) => ({ role: n.role?.value, name: n.name?.value ?? '' }));
  };

  it('names the game, reads the notices and lets the page zoom', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: 5, ...IPHONE, permission: 'denied' });
    try {
      const head = await phone.run(() => ({
        viewport: document.querySelector('meta[name="viewport"]').content,
        description: document.querySelector('meta[name="description"]')?.content ?? '',
      }));
      assert.doesNotMatch(head.viewport, /user-scalable|maximum-scale/, 'zoom is not locked');
      assert.match(head.viewport, /viewport-fit=cover/);
      assert.ok(head.description.length > 40, `a meta description (${JSON.stringify(head.description)})`);
      let nodes = await axNodes(phone);
      const game = nodes.find((n) => n.role === 'image' && /Ghost Hunt/.test(n.name));
      assert.ok(game, 'the canvas is an image named for the game');
      assert.match(game.name, /[Tt]ilt/, 'its name says how the game is played');
      await phone.step(3);
      await phone.tap(240, 540);
      await untilNotice(phone, /refused/);
      nodes = await axNodes(phone);
      assert.ok(nodes.some((n) => n.role === 'status'), 'the motion notice is a status (a live region)');
      assert.ok(nodes.some((n) => n.role === 'button' && n.name === 'Allow motion'), 'its button is a button named "Allow motion"');
      assert.ok(nodes.some((n) => n.role === 'StaticText' && /refused: your finger steers/.test(n.name)), 'its text is read');
    } finally {
      await phone.close();
    }
  });
});

describe('a phone opening the page over plain HTTP by a LAN name', { timeout: LIMIT_MS }, () => {
  let server, browser;
  before(async () => {
    server = await serveSite(siteDir);
    // A name of the machine's own, as a phone on the LAN would use: not a secure context.
    browser = await launchBrowser(['--host-resolver-rules=MAP ghosthunt.test 127.0.0.1']);
  });
  after(async () => {
    try { if (browser) await browser.close(); } finally { if (server) await server.close(); }
  });

  it('says tilt needs https, and the finger steers from the first touch', async () => {
    const url = server.url.replace('127.0.0.1', 'ghosthunt.test');
    const phone = await Phone.open(browser, url, { seed: 5, ...IPHONE });
    try {
      assert.equal(await phone.run(() => window.isSecureContext), false);
      await phone.step(3);
      await untilNotice(phone, /https/);
      await phone.tap(240, 540);
      await phone.step(2);
      assert.equal((await phone.state()).room, 'room_pke', 'the first touch on Play starts a hunt');
      await phone.touchDown(300, 260);
      await phone.step(1);
      const c = kind(await phone.state(), 'pkecursor');
      assert.deepEqual([c.x, c.y], [300, 260], 'the cursor is under the finger');
      await phone.touchUp();
      const { orientation } = await phone.probe();
      assert.ok(orientation === null || orientation.beta === null, `Chromium sends an insecure page no readings (${JSON.stringify(orientation)})`);
    } finally {
      await phone.close();
    }
  });
});
