// Firefox ESR (Debian's firefox-esr, headless) through WebDriver BiDi with puppeteer-core: no
// geckodriver. BiDi's touch actions are real touch events; the main pointer is made coarse, as
// a phone's, by a preference. Firefox sends no orientation readings without a sensor and has
// no override of its own, so a reading is a DeviceOrientationEvent built in the page.

import { existsSync } from 'node:fs';
import puppeteer from 'puppeteer-core';
import { errorProbe } from './probe.mjs';
import { within } from './common.mjs';
import { decodePng } from '../png.mjs';

const STEP_MS = 20000;

export function firefoxPath() {
  for (const p of [process.env.GH_FIREFOX, '/usr/bin/firefox-esr', '/usr/bin/firefox']) if (p && existsSync(p)) return p;
  throw new Error('no Firefox found: set GH_FIREFOX or install the firefox-esr package (scripts/deps.sh)');
}

const prefs = {
  'ui.primaryPointerCapabilities': 1, // coarse, no hover: a finger
  'dom.w3c_touch_events.enabled': 1,
  // Nothing from the network but the test's own server.
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'extensions.getAddons.cache.enabled': false,
  'media.gmp-manager.url': '',
  'app.update.enabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'toolkit.telemetry.enabled': false,
};

export const engine = {
  name: 'Firefox',
  limits: {},
  async open(server, { width, height }) {
    const browser = await within(40000, puppeteer.launch({
      browser: 'firefox', protocol: 'webDriverBiDi', executablePath: firefoxPath(), headless: true,
      extraPrefsFirefox: prefs, timeout: 30000, protocolTimeout: STEP_MS,
    }), 'starting Firefox');
    try {
      const page = await browser.newPage();
      page.setDefaultTimeout(STEP_MS);
      await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
      await page.evaluateOnNewDocument(errorProbe);
      const native = [];
      page.on('pageerror', (e) => native.push(`uncaught: ${e}`));
      page.on('console', (m) => {
        if (/Content.Security.Policy|Content-Security-Policy/i.test(m.text())) native.push(`console: ${m.text()}`);
      });
      return new FirefoxSession(browser, page, server, native);
    } catch (e) {
      await browser.close();
      throw e;
    }
  },
};

class FirefoxSession {
  constructor(browser, page, server, native) {
    Object.assign(this, { browser, page, server, native });
    this.touchEvents = true;
  }

  goto(url) { return this.page.goto(url, { waitUntil: 'load' }); }
  reload() { return this.page.reload({ waitUntil: 'load' }); }
  evaluate(fn, arg) { return within(STEP_MS, this.page.evaluate(fn, arg), 'Firefox evaluate'); }
  click(x, y) { return this.page.mouse.click(x, y); }
  tap(x, y) { return this.page.touchscreen.tap(x, y); }
  key(k) { return this.page.keyboard.press(k); }
  async orient(beta, gamma) {
    await this.page.evaluate(({ b, g }) => {
      window.dispatchEvent(new DeviceOrientationEvent('deviceorientation', { alpha: 0, beta: b, gamma: g, absolute: false }));
    }, { b: beta, g: gamma });
    return 'a DeviceOrientationEvent built in the page (no sensor under automation)';
  }
  async screenshot(rect) {
    const png = await this.page.screenshot({ clip: { x: rect.left, y: rect.top, width: rect.width, height: rect.height } });
    return decodePng(Buffer.from(png));
  }
  // BiDi in this Firefox has no offline switch: the test server stops answering instead.
  async setOffline(on) {
    this.server.refuse(on);
    return 'the test server refusing every request';
  }
  nativeErrors() { return [...this.native]; }
  async close() {
    try {
      await within(15000, this.browser.close(), 'closing Firefox');
    } catch (e) {
      this.browser.process()?.kill('SIGKILL'); // a hung browser must not outlive its run
      throw e;
    }
  }
}
