// Shared hunts' figures, in headless Chromium:
//   - the link size of three whole hunts played by the hunt bot on a phone whose orientation
//     readings carry a hand's and a sensor's jitter (every frame a fresh reading, Gaussian,
//     sigma 0.3 degrees about the bot's aim), as the results screen offers them;
//   - the time from opening a link to its first replayed frame on the screen, with the CPU
//     slowed 4x on a 390x844 screen at pixel ratio 3, a first visit (cache off): beside its
//     floor, the same page opened without a link (to its title's first frame), the two in turns.
// Prints the sizes, then min / median / p99 of each time and the ratio of the medians. It
// asserts nothing.
//   node bench/web/link_bench.mjs [--runs N]    (after scripts/build-web.sh and npm ci in tests/web)

import { loadavg } from 'node:os';
import { playToSharedLink, scriptOfLink } from '../../tests/web/lib/links.mjs';
import { launchBrowser, PageDriver, Phone } from '../../tests/web/lib/phone.mjs';
import { serveSite } from '../../tests/web/lib/server.mjs';
import { siteDir } from '../../tests/web/lib/site.mjs';
import { anglesFor } from '../../tests/web/lib/tilt.mjs';

const THROTTLE = 4;
const JITTER_DEG = 0.3;
const SEEDS = [3, 7, 11];
const args = process.argv.slice(2);
const RUNS = args.includes('--runs') ? Number(args[args.indexOf('--runs') + 1]) : 9;

// The bot's aim, read by the phone with jitter on every frame.
class JitteryDriver extends PageDriver {
  aim = { beta: 50, gamma: 0 };
  async tilt(tx, tz) {
    this.aim = anglesFor(tx, tz);
    await super.tilt(tx, tz);
  }
  async frames(n) {
    for (let i = 0; i < n; i++) {
      await this.phone.run(({ beta, gamma, s }) => {
        const gauss = () => Math.sqrt(-2 * Math.log(1 - Math.random())) * Math.cos(2 * Math.PI * Math.random());
        window.dispatchEvent(new DeviceOrientationEvent('deviceorientation', { alpha: 0, beta: beta + s * gauss(), gamma: gamma + s * gauss() }));
      }, { ...this.aim, s: JITTER_DEG });
      await super.frames(1);
    }
  }
}

async function playedLink(browser, url, seed) {
  const phone = await Phone.open(browser, url, { seed, width: 390, height: 844, dpr: 2 });
  try {
    return (await playToSharedLink(phone, new JitteryDriver(phone))).link;
  } finally {
    await phone.close();
  }
}

async function toFirstFrame(browser, url) {
  const context = await browser.newContext({ viewport: null, serviceWorkers: 'block' });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setDeviceMetricsOverride', {
      width: 390, height: 844, deviceScaleFactor: 3, mobile: true, screenWidth: 390, screenHeight: 844,
      screenOrientation: { type: 'portraitPrimary', angle: 0 },
    });
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
    await page.goto(url, { waitUntil: 'commit' });
    await page.waitForFunction(() => performance.getEntriesByName('ghosthunt-first-frame').length > 0, null, { timeout: 120000, polling: 10 });
    // The display frame after the drawing shows it.
    return await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => ok(performance.now()))));
  } finally {
    await context.close();
  }
}

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  const i = (s.length - 1) * q, lo = Math.floor(i), hi = Math.ceil(i);
  return s[lo] + (s[hi] - s[lo]) * (i - lo);
};
const stats = (xs) => ({ min: Math.min(...xs), median: quantile(xs, 0.5), p99: quantile(xs, 0.99) });
const fmt = (x) => x.toFixed(0).padStart(7);

const server = await serveSite(siteDir);
const browser = await launchBrowser();
try {
  console.log(`load average at the start: ${loadavg().map((x) => x.toFixed(2)).join(' ')}`);
  console.log(`link sizes, hunts by the bot with ${JITTER_DEG} degree jitter on every reading:`);
  const links = [];
  for (const seed of SEEDS) {
    const link = await playedLink(browser, server.url, seed);
    const script = scriptOfLink(link);
    const field = link.slice(link.indexOf('#hunt=') + 6);
    links.push(link);
    console.log(`    seed ${String(seed).padEnd(3)} link ${String(link.length).padStart(6)} chars (fragment ${field.length}); ` +
      `script ${script.length} bytes, ${script.split('\n').length} lines, ${(script.match(/^tilt /gm) || []).length} tilt lines`);
  }
  const hash = links[0].slice(links[0].indexOf('#'));
  const withLink = [], floor = [];
  for (let r = 0; r < RUNS; r++) {
    const order = r % 2 ? ['floor', 'link'] : ['link', 'floor'];
    for (const what of order) {
      if (what === 'link') withLink.push(await toFirstFrame(browser, `${server.url}?seed=1${hash}`));
      else floor.push(await toFirstFrame(browser, `${server.url}?seed=1`));
    }
  }
  const a = stats(withLink), b = stats(floor);
  console.log(`first frame on screen from navigation, ${THROTTLE}x CPU throttle, ms (min / median / p99, ${RUNS} runs each):`);
  console.log(`    a link's first replayed frame   ${fmt(a.min)}${fmt(a.median)}${fmt(a.p99)}`);
  console.log(`    floor: the title, no link       ${fmt(b.min)}${fmt(b.median)}${fmt(b.p99)}`);
  console.log(`    ratio of medians ${(a.median / b.median).toFixed(2)}x; the link's own cost ${(a.median - b.median).toFixed(0)} ms`);
  console.log(`load average at the end: ${loadavg().map((x) => x.toFixed(2)).join(' ')}`);
} finally {
  await browser.close();
  await server.close();
}
