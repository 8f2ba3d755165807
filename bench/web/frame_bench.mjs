// The web build's frame figures beside their floors, measured interleaved in one run, in
// headless Chromium with the CPU slowed 4x (a mid-range phone against this machine) on a
// 390x844 screen at pixel ratio 3:
//   - a hunt frame while the blaster fires, in the page's real requestAnimationFrame loop: the
//     main thread's time per drawn frame (all of it between one drawn frame and the next: the
//     game, the canvas calls, the canvas painting them, the browser's own work) and the
//     interval between drawn frames; beside a page whose canvas of the same size only clears,
//     the same with its canvas desynchronized as the game's is, and one that also copies one
//     picture as many times as the game's frame has entries (bench/web/floor)
//   - the first frame on screen after navigation, a first visit: beside the clear-only page
// Prints min / median / p99 of each, the ratio of the game's median to its floor's beside the
// goal, "miss" where a goal is missed, and the machine's load average. It asserts nothing.
//
//   node bench/web/frame_bench.mjs [SITE_DIR] [--rounds N] [--seconds S] [--first-runs N] [--game-only] [--first-only]
//                                  [--first-before OTHER_SITE_DIR]
//     (after scripts/build-web.sh and npm ci in tests/web)
// --game-only measures the game's hunt window alone, and --first-only the first frames alone
// (beside their floor still), for trying a change. To see where the time goes,
// GH_BENCH_TRACE=PREFIX keeps each window's trace as PREFIX-N.json and each first frame's as
// PREFIX-first-N.json (open them in the browser's performance panel, or read a first frame's
// with bench/web/first_trace.py) and GH_BENCH_CATS=a,b,c
// names the trace categories; GH_SETTLE=MS sets how long a page settles under the throttle
// before its window opens.

import { writeFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { HuntBot } from '../../tests/web/lib/hunt_bot.mjs';
import { launchBrowser, PageDriver, Phone } from '../../tests/web/lib/phone.mjs';
import { serveSite } from '../../tests/web/lib/server.mjs';
import { siteDir } from '../../tests/web/lib/site.mjs';

const THROTTLE = 4;
const screen = { width: 390, height: 844, dpr: 3, mobile: true, touch: true };
const GOALS = { frameRatio: 1.3, intervalMs: 34, firstRatio: 1.5 };
// The play area's canvas at full sharpness on that screen (two pixels a play unit at most).
const FLOOR_W = 960, FLOOR_H = 1600;
// After the throttle starts, before the window opens: time for the page to settle (the game
// measures its frames and may choose a plainer canvas, then draws its art again for it).
const SETTLE_MS = Number(process.env.GH_SETTLE) || 4000;
const TRACE_CATEGORIES = process.env.GH_BENCH_CATS ? process.env.GH_BENCH_CATS.split(',') : ['toplevel', 'devtools.timeline', 'blink.console'];
// A first frame's trace also holds the navigation, the files and the page's marks, which
// bench/web/first_trace.py reads (only there: more categories cost the traced page more).
const FIRST_TRACE_CATEGORIES = process.env.GH_BENCH_CATS ? TRACE_CATEGORIES : [...TRACE_CATEGORIES, 'loading', 'blink.user_timing'];
let traceCount = 0;

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  const v = Number(args[i + 1]);
  args.splice(i, 2);
  return v > 0 ? v : fallback;
};
const ROUNDS = option('--rounds', 3);
const WINDOW_MS = option('--seconds', 4) * 1000;
const FIRST_RUNS = option('--first-runs', 5);
// Only the game's hunt window (no floors, no first frames): for trying a change quickly.
const GAME_ONLY = args.includes('--game-only');
if (GAME_ONLY) args.splice(args.indexOf('--game-only'), 1);
const FIRST_ONLY = args.includes('--first-only');
if (FIRST_ONLY) args.splice(args.indexOf('--first-only'), 1);
// Another build of the site (a folder) whose first frames are measured too, in turn with the
// rest: a change's before and after in one run.
let BEFORE = null;
if (args.includes('--first-before')) BEFORE = args.splice(args.indexOf('--first-before'), 2)[1];
const site = args[0] || siteDir;
const floorDir = join(dirname(fileURLToPath(import.meta.url)), 'floor');

// Runs before the page's own scripts (game and floor alike): notes when the canvas #game is
// first drawn on and when the display frame after it begins (that drawing is on the screen by
// then), and the time of every display frame in which it is drawn, each marked in the trace
// too. A page's drawing always starts by clearing or filling the canvas.
function drawProbe() {
  const probe = { first: null, shown: null, drawn: [] };
  Object.defineProperty(window, '__frames', { value: probe });
  let frameTime = null;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    frameTime = t;
    try { cb(t); } finally { frameTime = null; }
  });
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ['clearRect', 'fillRect']) {
    const original = proto[name];
    proto[name] = function (...a) {
      if (this.canvas && this.canvas.id === 'game') {
        if (probe.first === null) {
          probe.first = performance.now();
          raf(() => {
            probe.shown = performance.now();
            console.debug('gh-first-shown ' + probe.shown);
          });
        }
        if (frameTime !== null && probe.drawn[probe.drawn.length - 1] !== frameTime) {
          probe.drawn.push(frameTime);
          console.timeStamp('gh-drawn');
        }
      }
      return original.apply(this, a);
    };
  }
}

const sorted = (xs) => [...xs].sort((a, b) => a - b);
const quantile = (xs, q) => {
  const s = sorted(xs);
  if (!s.length) return NaN;
  const i = (s.length - 1) * q, lo = Math.floor(i), hi = Math.ceil(i);
  return s[lo] + (s[hi] - s[lo]) * (i - lo);
};
const stats = (xs) => ({ n: xs.length, min: Math.min(...xs), median: quantile(xs, 0.5), p99: quantile(xs, 0.99) });

async function emulate(cdp, { cacheOff = false } = {}) {
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width: screen.width, height: screen.height, deviceScaleFactor: screen.dpr, mobile: true,
    screenWidth: screen.width, screenHeight: screen.height,
    screenOrientation: { type: 'portraitPrimary', angle: 0 },
  });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  if (cacheOff) {
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  }
}

// The main thread's busy time between consecutive drawn frames, from a trace: the top-level
// tasks of the thread that marked the frames, merged where they nest.
function mainThreadPerFrame(traceBuffer) {
  const trace = JSON.parse(traceBuffer.toString('utf8'));
  const events = trace.traceEvents || trace;
  const marks = events.filter((e) => e.name === 'TimeStamp' && e.args?.data?.message === 'gh-drawn');
  if (marks.length < 2) return [];
  const { pid, tid } = marks[0];
  const tasks = events
    .filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X' && e.dur > 0 && /(^|,)toplevel(,|$)/.test(e.cat))
    .map((e) => [e.ts, e.ts + e.dur])
    .sort((a, b) => a[0] - b[0]);
  const merged = [];
  for (const t of tasks) {
    const last = merged[merged.length - 1];
    if (last && t[0] <= last[1]) last[1] = Math.max(last[1], t[1]);
    else merged.push([...t]);
  }
  const at = marks.map((m) => m.ts).sort((a, b) => a - b);
  const out = [];
  let k = 0;
  for (let i = 0; i + 1 < at.length; i++) {
    const from = at[i], to = at[i + 1];
    while (k < merged.length && merged[k][1] <= from) k++;
    let busy = 0;
    for (let j = k; j < merged.length && merged[j][0] < to; j++) {
      busy += Math.max(0, Math.min(to, merged[j][1]) - Math.max(from, merged[j][0]));
    }
    out.push(busy / 1000);
  }
  return out;
}

// One measured window of a page already showing what is measured: drawn-frame intervals and
// the main thread's time per drawn frame, under the throttle.
async function measureWindow(browser, page, cdp, start) {
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
  if (start) await page.evaluate(start);
  await page.waitForTimeout(SETTLE_MS);
  const from = await page.evaluate(() => window.__frames.drawn.length);
  await browser.startTracing(page, { categories: TRACE_CATEGORIES });
  await page.waitForTimeout(WINDOW_MS);
  const trace = await browser.stopTracing();
  if (process.env.GH_BENCH_TRACE) writeFileSync(`${process.env.GH_BENCH_TRACE}-${++traceCount}.json`, trace);
  const drawn = await page.evaluate((i) => window.__frames.drawn.slice(i), from);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const intervals = [];
  for (let i = 1; i < drawn.length; i++) intervals.push(drawn[i] - drawn[i - 1]);
  return { intervals, main: mainThreadPerFrame(trace) };
}

// The game: played to the blaster unthrottled in test mode, the touch left down on the caught
// ghost (the blaster fires), then run in its real loop.
async function gameWindow(browser, url) {
  const phone = await Phone.open(browser, url, { seed: 7, ...screen, beforeLoad: (page) => page.addInitScript(drawProbe) });
  try {
    const bot = new HuntBot(new PageDriver(phone));
    await bot.toTitle();
    await bot.startHunt();
    await bot.search();
    await bot.handOver();
    const entries = (await phone.dump('draw')).draw.length;
    const w = await measureWindow(browser, phone.page, phone.cdp, () => window.ghTest.run());
    const st = await phone.state();
    const canvas = await phone.page.evaluate(() => { const c = document.getElementById('game'); return `${c.width}x${c.height}`; });
    const choices = phone.console.filter((l) => /frames drawn every/.test(l));
    return { ...w, entries, canvas, choices, firing: st.globals.atirando === 1 };
  } finally {
    await phone.close();
  }
}

async function openFloor(browser, floorUrl, query, { cacheOff = false } = {}) {
  const context = await browser.newContext({ viewport: null, serviceWorkers: 'block' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await emulate(cdp, { cacheOff });
  await page.addInitScript(drawProbe);
  return { context, page, cdp, url: `${floorUrl}?w=${FLOOR_W}&h=${FLOOR_H}${query}` };
}

async function floorWindow(browser, floorUrl, query) {
  const f = await openFloor(browser, floorUrl, query);
  try {
    await f.page.goto(f.url, { waitUntil: 'load' });
    return await measureWindow(browser, f.page, f.cdp, null);
  } finally {
    await f.context.close();
  }
}

// Navigation to the first frame on screen: the first drawing into the canvas, and the display
// frame after it, which shows it, as the page tells it (looking into the page from outside would
// take its main thread while it loads, and wait for it). A first visit, throttled from the start.
async function firstFrame(browser, openPage) {
  const { context, page, cdp, url } = await openPage();
  try {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
    const tracing = process.env.GH_BENCH_TRACE;
    if (tracing) await browser.startTracing(page, { categories: FIRST_TRACE_CATEGORIES });
    const told = page.waitForEvent('console', { predicate: (m) => m.text().startsWith('gh-first-shown '), timeout: 60000 });
    await page.goto(url, { waitUntil: 'commit' });
    const shown = Number((await told).text().split(' ')[1]);
    if (tracing) writeFileSync(`${tracing}-first-${++traceCount}.json`, await browser.stopTracing());
    return shown;
  } finally {
    await context.close();
  }
}

async function gameFirstPage(browser, url) {
  const context = await browser.newContext({ viewport: null, serviceWorkers: 'block' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await emulate(cdp, { cacheOff: true });
  await page.addInitScript(drawProbe);
  return { context, page, cdp, url: `${url}?seed=1` };
}

const fmt = (x) => (Number.isFinite(x) ? x.toFixed(1).padStart(7) : '     --');
const row = (label, s) => `    ${label.padEnd(34)}${fmt(s.min)}${fmt(s.median)}${fmt(s.p99)}   (${s.n})`;
const verdict = (ratio, goal) => `${ratio.toFixed(2)}x   goal <= ${goal}x${ratio <= goal ? '' : '   miss'}`;

const server = await serveSite(site);
const floors = await serveSite(floorDir);
const before = BEFORE ? await serveSite(BEFORE) : null;
const browser = await launchBrowser();
try {
  const load = loadavg();
  const game = { main: [], intervals: [] }, clear = { main: [], intervals: [] }, blit = { main: [], intervals: [] };
  const desync = { main: [], intervals: [] };
  const notes = [];
  let entries = 0;
  const canvases = new Set(); // the game canvas's backing store by the end of each window
  for (let r = 0; r < (FIRST_ONLY ? 0 : ROUNDS); r++) {
    // The game first in the first round: its frame's entry count sets the blit floor's.
    const order = ['game', 'clear', 'desync', 'blits'];
    for (let k = 0; k < r % order.length; k++) order.push(order.shift());
    if (r === 0) order.splice(order.indexOf('game'), 1), order.unshift('game');
    if (GAME_ONLY) order.splice(0, order.length, 'game');
    for (const what of order) {
      if (what === 'game') {
        const w = await gameWindow(browser, server.url);
        entries = entries || w.entries;
        canvases.add(w.canvas);
        for (const c of w.choices) notes.push(`round ${r + 1}: ${c.replace(/^\w+: /, '')}`);
        if (!w.firing) notes.push(`round ${r + 1}: the blaster had stopped firing by the window's end`);
        game.main.push(...w.main);
        game.intervals.push(...w.intervals);
      } else {
        const w = await floorWindow(browser, floors.url, (what === 'blits' ? `&blits=${entries}` : '') + (what === 'desync' ? '&desync' : ''));
        const into = { blits: blit, clear, desync }[what];
        into.main.push(...w.main);
        into.intervals.push(...w.intervals);
      }
    }
  }
  const firstGame = [], firstFloor = [], firstBefore = [];
  for (let i = 0; i < (GAME_ONLY ? 0 : FIRST_RUNS); i++) {
    const pair = [
      async () => firstGame.push(await firstFrame(browser, () => gameFirstPage(browser, server.url))),
      async () => firstFloor.push(await firstFrame(browser, () => openFloor(browser, floors.url, '', { cacheOff: true }))),
    ];
    if (before) pair.push(async () => firstBefore.push(await firstFrame(browser, () => gameFirstPage(browser, before.url))));
    for (let k = 0; k < i % pair.length; k++) pair.push(pair.shift());
    for (const run of pair) await run();
  }
  const loadAfter = loadavg();

  const gm = stats(game.main), cm = stats(clear.main), bm = stats(blit.main);
  const gi = stats(game.intervals), ci = stats(clear.intervals), bi = stats(blit.intervals);
  const dm = stats(desync.main), di = stats(desync.intervals);
  const gf = stats(firstGame), ff = stats(firstFloor);
  const two = (l) => l.map((x) => x.toFixed(2)).join(' ');
  console.log(`web frame bench: Chromium ${browser.version()}, CPU throttled ${THROTTLE}x, ${screen.width}x${screen.height} CSS px at pixel ratio ${screen.dpr}`);
  console.log(`  load average ${two(load)} at the start, ${two(loadAfter)} at the end; ${ROUNDS} rounds of ${WINDOW_MS / 1000} s a page, interleaved`);
  console.log(`  floors: a ${FLOOR_W}x${FLOOR_H} canvas that only clears; the same plus ${entries} copies of one picture (the game's entries a frame)`);
  console.log(`                                          min  median     p99 ms (samples)`);
  console.log(`  hunt frame while firing, main thread per drawn frame (the game's canvas: ${[...canvases].join(', ')})`);
  console.log(row('game', gm));
  console.log(row('floor: clears only', cm));
  console.log(row('floor: clears only, desynchronized', dm));
  console.log(row(`floor: clears + ${entries} blits`, bm));
  console.log(`    ratio to the clear-only floor      ${verdict(gm.median / cm.median, GOALS.frameRatio)}`);
  console.log(`    ratio to it desynchronized         ${verdict(gm.median / dm.median, GOALS.frameRatio)}`);
  console.log(`    ratio to the blit floor            ${(gm.median / bm.median).toFixed(2)}x`);
  console.log('  interval between drawn frames');
  console.log(row('game', gi));
  console.log(row('floor: clears only', ci));
  console.log(row('floor: clears only, desynchronized', di));
  console.log(row(`floor: clears + ${entries} blits`, bi));
  console.log(`    game median ${gi.median.toFixed(1)} ms, goal <= ${GOALS.intervalMs} ms (30 fps held)${gi.median <= GOALS.intervalMs ? '' : '   miss'}; ratio to the clear-only floor ${(gi.median / ci.median).toFixed(2)}x`);
  console.log('  first frame on screen after navigation (first visits)');
  console.log(row('game (the title)', gf));
  console.log(row('floor: a canvas that only clears', ff));
  console.log(`    ratio                              ${verdict(gf.median / ff.median, GOALS.firstRatio)}`);
  if (before) {
    const bf = stats(firstBefore);
    console.log(row(`the build before (${BEFORE.split('/').slice(-2).join('/')})`, bf));
    console.log(`    its ratio                          ${verdict(bf.median / ff.median, GOALS.firstRatio)}; p99 ratio ${(bf.p99 / ff.p99).toFixed(2)}x, the game's ${(gf.p99 / ff.p99).toFixed(2)}x`);
  }
  for (const n of notes) console.log(`  note: ${n}`);
  console.log('  (Chromium here paints canvases in software on the page\'s main thread, which the throttle slows too)');
} finally {
  await browser.close();
  await server.close();
  await floors.close();
  if (before) await before.close();
}
