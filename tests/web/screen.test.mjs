// The phone's whole screen: on a screen taller than the play area the bars around it carry the
// room's backdrop on, painted once a room on a layer of their own; the play area (and so every
// touch target and text of the game) keeps clear of the safe-area insets. (That the build's
// sprite boxes hold what each engine draws is one of the core checks, lib/core_checks.mjs.)

import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { HuntBot } from './lib/hunt_bot.mjs';
import { PageDriver, Phone } from './lib/phone.mjs';
import { decodePng } from './lib/png.mjs';
import { startBrowser } from './lib/site.mjs';

// A hung page must fail the run rather than hold it.
const LIMIT_MS = 120000;
const tall = { width: 390, height: 844, dpr: 1 };

// Counts, before the page's scripts run, the drawing calls on each canvas by its id, and the
// game canvas's copies of a picture as large as the whole canvas.
function countDraws() {
  const counts = { fullCopies: 0 };
  Object.defineProperty(window, '__draws', { value: counts });
  const proto = CanvasRenderingContext2D.prototype;
  const original = proto.drawImage;
  proto.drawImage = function (image, ...rest) {
    const id = this.canvas && this.canvas.id;
    if (id) {
      counts[id] = (counts[id] || 0) + 1;
      if (id === 'game' && image.width >= this.canvas.width && image.height >= this.canvas.height) counts.fullCopies++;
    }
    return original.call(this, image, ...rest);
  };
}

// The whole screen as the player sees it, one pixel per CSS pixel.
async function screenShot(phone) {
  const shot = await phone.cdp.send('Page.captureScreenshot', { format: 'png' });
  return decodePng(Buffer.from(shot.data, 'base64'));
}

// Mean colour, brightness range and colour count of a rectangle in CSS pixels.
function area(img, l, t, r, b) {
  const sum = [0, 0, 0];
  const colours = new Set();
  let n = 0, lumMax = 0;
  for (let y = Math.round(t); y < Math.round(b); y++) {
    for (let x = Math.round(l); x < Math.round(r); x++) {
      const i = (y * img.width + x) * 4;
      const c = [img.data[i], img.data[i + 1], img.data[i + 2]];
      for (let k = 0; k < 3; k++) sum[k] += c[k];
      colours.add(c[0] * 65536 + c[1] * 256 + c[2]);
      lumMax = Math.max(lumMax, 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]);
      n++;
    }
  }
  const mean = sum.map((s) => s / n);
  return { mean, lum: 0.299 * mean[0] + 0.587 * mean[1] + 0.114 * mean[2], lumMax, colours: colours.size };
}

describe('the whole screen of a tall phone', { timeout: LIMIT_MS }, () => {
  let env;
  before(async () => { env = await startBrowser(); });
  after(async () => { if (env) await env.stop(); });

  it('continues the room into the bars, painted once a room, and keeps the backdrop off the game canvas', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: 7, ...tall, beforeLoad: (page) => page.addInitScript(countDraws) });
    try {
      const bot = new HuntBot(new PageDriver(phone));
      await bot.toTitle();
      const r = await phone.canvasRect();
      assert.ok(r.top > 50, `bars above and below the play area (it starts ${r.top} px down)`);
      let shot = await screenShot(phone);
      const titleBars = [area(shot, 0, 0, tall.width, r.top), area(shot, 0, r.top + r.height, tall.width, tall.height)];
      assert.ok(titleBars.every((b) => b.lumMax < 8), `the title (a black room) has black bars: ${titleBars.map((b) => b.lumMax)}`);

      await bot.startHunt();
      await phone.step(3);
      const before = await phone.page.evaluate(() => ({ ...window.__draws }));
      await phone.step(30);
      const during = await phone.page.evaluate(() => ({ ...window.__draws }));
      assert.equal(during.bars, before.bars, 'the bars are not painted again while the room lasts');
      assert.equal(during.backdrop, before.backdrop, 'nor is the backdrop layer');
      assert.ok(during.game > before.game, 'the game canvas draws every frame');
      assert.equal(during.fullCopies, 0, 'the game canvas never copies the room\'s picture');

      shot = await screenShot(phone);
      const seam = 12; // CSS px either side of the play area's top and bottom edges
      for (const [name, bar, inside] of [
        ['top', area(shot, 0, r.top - seam, tall.width, r.top), area(shot, 0, r.top, tall.width, r.top + seam)],
        ['bottom', area(shot, 0, r.top + r.height, tall.width, r.top + r.height + seam),
          area(shot, 0, r.top + r.height - seam, tall.width, r.top + r.height)],
      ]) {
        assert.ok(bar.colours > 8, `the ${name} bar shows a picture, not a flat colour (${bar.colours} colours)`);
        // The same scene, dimmed: darker than the play area's edge beside it, but not black.
        const ratio = bar.lum / inside.lum;
        assert.ok(ratio > 0.3 && ratio < 1.05, `the ${name} bar beside the play area is its edge dimmed: ${bar.lum.toFixed(1)} against ${inside.lum.toFixed(1)}`);
        assert.ok(bar.mean[2] >= bar.mean[0], `in the room's own night colours (${bar.mean.map(Math.round)})`);
      }
    } finally {
      await phone.close();
    }
  });

  it('keeps the play area, its touch targets and its text inside the safe area', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: 7, ...tall });
    try {
      const insets = { top: 47, bottom: 34, left: 0, right: 0 };
      await phone.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
      await phone.reload();
      phone.forgetLayout();
      const r = await phone.canvasRect();
      assert.ok(r.top >= insets.top - 0.5, `the play area starts below the top inset (${r.top})`);
      assert.ok(r.top + r.height <= tall.height - insets.bottom + 0.5, `and ends above the bottom one (${r.top + r.height})`);
      assert.ok(Math.abs(r.width - tall.width) < 1, `as wide as the screen still (${r.width})`);
      await phone.step(3);
      await phone.tap(240, 540); // Play, through the moved play area
      await phone.step(2);
      assert.equal((await phone.state()).room, 'room_pke', 'a touch on Play starts a hunt');
      // Narrow insets leave a play area that fits between them: on its side, with the notch left.
      await phone.setScreen({ width: 844, height: 390, dpr: 1 });
      await phone.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, bottom: 21, left: 47, right: 47 } });
      await phone.page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
      await phone.step(1);
      const side = await phone.canvasRect();
      assert.ok(side.left >= 47 - 0.5 && side.left + side.width <= 844 - 47 + 0.5 && side.top + side.height <= 390 - 21 + 0.5,
        `the play area keeps clear of every inset on its side: ${JSON.stringify(side)}`);
    } finally {
      await phone.close();
    }
  });
});
