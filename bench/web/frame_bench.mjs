// Times the web build in headless Chromium with the CPU slowed 4x (a mid-range phone against
// this machine): the title's first frame after navigation, and a hunt frame's cost (the game
// plus its drawing) over busy frames of the blaster firing. Prints figures beside their goals;
// it asserts nothing.
//
//   node bench/web/frame_bench.mjs [SITE_DIR]     (after scripts/build-web.sh and npm ci in tests/web)

import { HuntBot } from '../../tests/web/lib/hunt_bot.mjs';
import { launchBrowser, PageDriver, Phone } from '../../tests/web/lib/phone.mjs';
import { serveSite } from '../../tests/web/lib/server.mjs';
import { siteDir } from '../../tests/web/lib/site.mjs';

const THROTTLE = 4;
const FIRST_FRAME_GOAL_MS = 1000;
const HUNT_FRAME_GOAL_MS = 8;
const BUSY_FRAMES = 300;
const RUNS = 3;
const phoneScreen = { width: 390, height: 844, dpr: 3, mobile: true, touch: true };

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const ms = (x) => `${x.toFixed(1)} ms`;

// Notes, before the page's scripts run, when the game canvas is first drawn on.
function firstDrawProbe() {
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ['drawImage', 'fillRect', 'fillText']) {
    const original = proto[name];
    proto[name] = function (...args) {
      if (window.__firstDraw === undefined && this.canvas && this.canvas.id === 'game') window.__firstDraw = performance.now();
      return original.apply(this, args);
    };
  }
}

async function freshPage(browser) {
  const context = await browser.newContext({ viewport: null, serviceWorkers: 'block' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width: phoneScreen.width, height: phoneScreen.height, deviceScaleFactor: phoneScreen.dpr, mobile: true,
    screenOrientation: { type: 'portraitPrimary', angle: 0 },
  });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true }); // a first visit
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
  return { context, page, cdp };
}

// Navigation start to the title's first frame, as a player opening the page sees it: the first
// drawing into the game canvas, and the display frame that shows it.
async function firstFrame(browser, url) {
  const { context, page } = await freshPage(browser);
  try {
    await page.addInitScript(firstDrawProbe);
    await page.goto(`${url}?seed=1`, { waitUntil: 'commit' });
    await page.waitForFunction(() => window.__firstDraw !== undefined, null, { timeout: 30000, polling: 10 });
    return await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => ok({ drawn: window.__firstDraw, shown: performance.now() }))));
  } finally {
    await context.close();
  }
}

// Plays to the blaster unthrottled, then times frames of the fight while the blaster fires.
async function huntFrames(browser, url) {
  const phone = await Phone.open(browser, url, { seed: 7, ...phoneScreen });
  try {
    const bot = new HuntBot(new PageDriver(phone));
    await bot.toTitle();
    await bot.startHunt();
    await bot.search();
    await bot.handOver();
    await phone.cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
    const times = [];
    const timed = new PageDriver(phone);
    let firing = false;
    timed.frames = async (n) => {
      for (let i = 0; i < n; i++) {
        const t = await phone.page.evaluate(() => {
          const t0 = performance.now();
          window.ghTest.step(1);
          const t1 = performance.now();
          // Canvas drawing is deferred until the picture is needed: reading a pixel makes the
          // canvas paint its recorded drawing now, inside the timing. It costs what the browser
          // spends anyway before showing the frame (forcing it by drawing the canvas elsewhere
          // costs the same; the one pixel read, nothing measurable). Not counted: handing the
          // painted pixels to the compositor.
          document.getElementById('game').getContext('2d').getImageData(0, 0, 1, 1);
          const t2 = performance.now();
          return { total: t2 - t0, step: t1 - t0, paint: t2 - t1 };
        });
        if (firing) times.push(t);
      }
      if (times.length >= BUSY_FRAMES) throw Object.assign(new Error('enough'), { enough: true });
    };
    const timedBot = new HuntBot(timed);
    timedBot.held = true; // the hand-over left the touch down
    const state = timed.state.bind(timed);
    timed.state = async () => { const st = await state(); firing = st.globals.atirando === 1; return st; };
    try {
      await timedBot.fight();
    } catch (e) {
      if (!e.enough) throw e;
    }
    return times;
  } finally {
    await phone.close();
  }
}

async function backing(browser, url) {
  const phone = await Phone.open(browser, url, { seed: 7, ...phoneScreen });
  try {
    return await phone.page.evaluate(() => {
      const c = document.getElementById('game');
      return `canvas backing store ${c.width}x${c.height}`;
    });
  } finally {
    await phone.close();
  }
}

const server = await serveSite(process.argv[2] || siteDir);
const browser = await launchBrowser();
try {
  const firsts = [];
  for (let i = 0; i < RUNS; i++) firsts.push(await firstFrame(browser, server.url));
  const drawn = median(firsts.map((f) => f.drawn)), shown = median(firsts.map((f) => f.shown));
  const times = await huntFrames(browser, server.url);
  const totals = times.map((t) => t.total);
  const canvas = await backing(browser, server.url);
  console.log(`web frame bench: Chromium ${browser.version()}, CPU throttled ${THROTTLE}x, ${phoneScreen.width}x${phoneScreen.height} CSS px at pixel ratio ${phoneScreen.dpr}`);
  console.log(`  title's first frame after navigation (median of ${RUNS} first visits): drawn ${ms(drawn)}, on screen ${ms(shown)}   goal at most ${FIRST_FRAME_GOAL_MS} ms`);
  console.log(`  hunt frame, game + drawing (${times.length} frames firing): median ${ms(median(totals))}, worst ${ms(Math.max(...totals))}   goal at most ${HUNT_FRAME_GOAL_MS} ms`);
  console.log(`    of which the game's frame and its canvas calls: median ${ms(median(times.map((t) => t.step)))}; the canvas painting them: median ${ms(median(times.map((t) => t.paint)))} (${canvas})`);
  console.log(`  (timer resolution 0.1 ms; the worst frame includes any garbage collection that fell in it; Chromium here`);
  console.log(`  paints the canvas in software on the page's thread, which the throttle slows too; a phone's GPU paints it)`);
} finally {
  await browser.close();
  await server.close();
}
