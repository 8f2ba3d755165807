// Chromium through playwright-core (Debian's /usr/bin/chromium, headless): a phone's screen
// and touch emulated, orientation readings through the DevTools protocol's sensor override
// (the path a phone's sensor takes into the page), the network switched off by the context.

import { launchBrowser } from '../phone.mjs';
import { errorProbe } from './probe.mjs';
import { within } from './common.mjs';
import { decodePng } from '../png.mjs';

const STEP_MS = 20000;

export const engine = {
  name: 'Chromium',
  limits: {},
  async open(server, { width, height }) {
    const launching = launchBrowser();
    const browser = await within(30000, launching, 'starting Chromium').catch((e) => {
      launching.then((b) => b.close()).catch(() => {}); // if it comes up after all
      throw e;
    });
    try {
      const context = await browser.newContext({
        viewport: { width, height }, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
      });
      const page = await context.newPage();
      page.setDefaultTimeout(STEP_MS);
      const cdp = await context.newCDPSession(page);
      // A phone held up to play: its sensor reads from the start, so nothing is asked.
      await cdp.send('DeviceOrientation.setDeviceOrientationOverride', { alpha: 0, beta: 50, gamma: 0 });
      await page.addInitScript(errorProbe);
      const native = [];
      page.on('pageerror', (e) => native.push(`uncaught: ${e}`));
      page.on('console', (m) => {
        if (/Content.Security.Policy|Refused to/i.test(m.text())) native.push(`console: ${m.text()}`);
      });
      return new ChromiumSession(browser, context, page, cdp, server, native);
    } catch (e) {
      await browser.close();
      throw e;
    }
  },
};

class ChromiumSession {
  constructor(browser, context, page, cdp, server, native) {
    Object.assign(this, { browser, context, page, cdp, server, native });
    this.touchEvents = true;
  }

  goto(url) { return this.page.goto(url, { waitUntil: 'load' }); }
  reload() { return this.page.reload({ waitUntil: 'load' }); }
  evaluate(fn, arg) { return within(STEP_MS, this.page.evaluate(fn, arg), 'Chromium evaluate'); }
  click(x, y) { return this.page.mouse.click(x, y); }
  tap(x, y) { return this.page.touchscreen.tap(x, y); }
  key(k) { return this.page.keyboard.press(k); }
  async orient(beta, gamma) {
    await this.cdp.send('DeviceOrientation.setDeviceOrientationOverride', { alpha: 0, beta, gamma });
    return 'the sensor override of the DevTools protocol';
  }
  async screenshot(rect) {
    const png = await this.page.screenshot({ clip: { x: rect.left, y: rect.top, width: rect.width, height: rect.height } });
    return decodePng(png);
  }
  async setOffline(on) {
    await this.context.setOffline(on);
    this.server.refuse(on);
    return 'the context\'s offline switch';
  }
  nativeErrors() { return [...this.native]; }
  async close() { await within(15000, this.browser.close(), 'closing Chromium'); }
}
