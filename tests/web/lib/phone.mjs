// A phone in headless Chromium: the page in test mode, with touches, orientation, screen size
// and pixel ratio sent through the DevTools protocol as a phone's browser would deliver them,
// navigator.vibrate recorded and Content-Security-Policy violations collected.

import { chromium } from 'playwright-core';
import { chromiumPath, QUIET_SWITCHES } from './chromium_binary.mjs';
import { anglesFor } from './tilt.mjs';
import { decodePng } from './png.mjs';
import { ScriptDriver } from './script_driver.mjs';

export const PLAY_W = 480;
export const PLAY_H = 800;

export { chromiumPath };

// extraArgs: more switches for Chromium (a test's own host names, say).
export function launchBrowser(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: [...QUIET_SWITCHES, ...extraArgs],
  });
}

// Runs before any of the page's scripts: the recorders, and the iOS permission stub when asked.
function probe(options) {
  const gh = { vibrations: [], csp: [], orientation: null, orientationEvents: 0, permissionCalls: [], permissionLog: [], prompts: 0 };
  Object.defineProperty(window, '__gh', { value: gh });
  Object.defineProperty(Navigator.prototype, 'vibrate', {
    configurable: true,
    writable: true,
    value: function vibrate(pattern) {
      gh.vibrations.push(JSON.parse(JSON.stringify(pattern ?? null)));
      return true;
    },
  });
  document.addEventListener('securitypolicyviolation', (e) => {
    gh.csp.push(`${e.violatedDirective} blocked ${e.blockedURI} (${e.sourceFile}:${e.lineNumber})`);
  });
  window.addEventListener('deviceorientation', (e) => {
    gh.orientation = { alpha: e.alpha, beta: e.beta, gamma: e.gamma };
    gh.orientationEvents++;
  }, true);
  // Chromium has its own requestPermission (answering at once, with no dialog). A phone either
  // asks (iOS: the stand-in below, answering as the test's player would) or has no such call
  // (the page is then shown the second kind, so that the first touch reaches the game).
  //
  // The stand-in keeps WebKit's rules: one decision for orientation and motion, answered at
  // once (gesture or not) once made; while undecided, a call outside a user activation is
  // rejected with NotAllowedError and leaves it undecided; readings are held back from the page
  // until access is granted. A user activation here is Chromium's transient activation
  // (navigator.userActivation.isActive) during a trusted event that grants one: WebKit asks
  // for the event itself, so an activation left over from an earlier touch does not count in
  // the next touch's start.
  const activating = (e) => {
    if (!e || !e.isTrusted) return false;
    if (e.type === 'keydown') return e.key !== 'Escape';
    if (e.type === 'pointerdown') return e.pointerType === 'mouse';
    return ['touchend', 'pointerup', 'mousedown', 'mouseup', 'click'].includes(e.type);
  };
  let decision = 'prompt';
  let failures = options.failingAsks || 0;
  for (const Event of [window.DeviceOrientationEvent, window.DeviceMotionEvent]) {
    if (!Event) continue;
    if (options.permission) {
      const kind = Event === window.DeviceOrientationEvent ? 'deviceorientation' : 'devicemotion';
      window.addEventListener(kind, (e) => {
        if (decision !== 'granted' && !options.readsBeforeAsking) e.stopImmediatePropagation();
      }, true);
      Event.requestPermission = function requestPermission() {
        const during = window.event;
        const call = { api: Event.name, event: during ? during.type : null, active: navigator.userActivation.isActive };
        gh.permissionCalls.push(Event.name);
        gh.permissionLog.push(call);
        const refuse = (why) => {
          call.outcome = 'NotAllowedError';
          return Promise.reject(new DOMException(why, 'NotAllowedError'));
        };
        if (failures > 0) {
          failures--;
          return refuse('The request could not be made');
        }
        if (decision !== 'prompt') {
          call.outcome = decision;
          return Promise.resolve(decision);
        }
        if (!navigator.userActivation.isActive || !activating(during)) {
          return refuse('Requesting device orientation or motion access requires a user gesture to prompt');
        }
        // The system's prompt, answered by the player a moment later.
        call.outcome = options.permission;
        gh.prompts++;
        return new Promise((answer) => {
          const reply = () => {
            decision = options.permission;
            answer(decision);
          };
          // The player answers a moment later, or when the test says (holdPrompt).
          if (options.holdPrompt) gh.answerPrompt = reply;
          else setTimeout(reply, 30);
        });
      };
    } else {
      delete Event.requestPermission;
      if (typeof Event.requestPermission === 'function') Object.defineProperty(Event, 'requestPermission', { value: undefined, configurable: true });
    }
  }
  if (options.hidden) {
    // Set by the test to hide the page: what a phone reports when the browser goes to the
    // background or the screen turns off.
    let hidden = false;
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    gh.setHidden = (h) => {
      hidden = h;
      document.dispatchEvent(new Event('visibilitychange'));
    };
  }
}

export class Phone {
  // options: seed, width, height (CSS px), dpr, mobile, touch, query (extra switches),
  // permission ('granted' | 'denied': the iOS stand-in, the player answering its prompt so),
  // failingAsks (that many requests fail outright first), holdPrompt (the prompt waits for
  // window.__gh.answerPrompt()), readsBeforeAsking (the browser offers requestPermission but
  // sends readings anyway, as Chrome does), noReadings (a device without motion sensors),
  // records (text to start with), hash (the URL's fragment, '#...'), test (false to load the page without ?test), beforeLoad
  // (async (page) => ..., run just before the page is first loaded: routes, recorders of its own)
  static async open(browser, siteUrl, options = {}) {
    const o = { seed: 7, width: 400, height: 800, dpr: 2, mobile: true, touch: true, test: true, ...options };
    // No viewport of Playwright's own: the screen is emulated through the protocol alone, as
    // two emulations of one page fight each other.
    const context = await browser.newContext({ viewport: null, serviceWorkers: o.serviceWorkers ?? 'block' });
    await context.grantPermissions(['accelerometer', 'gyroscope', 'magnetometer']).catch(() => {});
    const page = await context.newPage();
    const phone = new Phone(context, page, o, siteUrl);
    phone.cdp = await context.newCDPSession(page);
    await phone.setScreen(o);
    if (!o.noReadings) await phone.cdp.send('DeviceOrientation.setDeviceOrientationOverride', { alpha: 0, beta: 50, gamma: 0 });
    await page.addInitScript(probe, {
      permission: o.permission || null, failingAsks: o.failingAsks || 0, holdPrompt: Boolean(o.holdPrompt), readsBeforeAsking: Boolean(o.readsBeforeAsking), hidden: true,
    });
    if (o.records != null) {
      await page.addInitScript((text) => {
        if (!sessionStorage.getItem('gh-records-seeded')) {
          localStorage.setItem('ghosthunt.recordes.ini', text);
          sessionStorage.setItem('gh-records-seeded', '1');
        }
      }, o.records);
    }
    page.on('console', (m) => {
      const text = m.text();
      phone.console.push(`${m.type()}: ${text}`);
      if (/Content.Security.Policy|Refused to (load|execute|apply|evaluate|compile|create)/i.test(text)) phone.cspConsole.push(text);
    });
    page.on('pageerror', (e) => phone.errors.push(String(e)));
    if (o.beforeLoad) await o.beforeLoad(page);
    await phone.load();
    return phone;
  }

  constructor(context, page, options, siteUrl) {
    Object.assign(this, { context, page, options, siteUrl });
    this.console = [];
    this.cspConsole = [];
    this.errors = [];
    this.orientationSent = null;
  }

  url() {
    const params = [];
    if (this.options.test) params.push('test');
    if (this.options.seed != null) params.push(`seed=${this.options.seed}`);
    if (this.options.query) params.push(this.options.query);
    return `${this.siteUrl}?${params.join('&')}${this.options.hash || ''}`;
  }

  async load() {
    await this.page.goto(this.url(), { waitUntil: 'load' });
    if (this.options.test) await this.ready();
  }

  async reload() {
    await this.page.reload({ waitUntil: 'load' });
    if (this.options.test) await this.ready();
  }

  async ready() {
    await this.waitUntil(() => Boolean(window.ghTest && window.ghTest.ready), undefined, 20000);
    await this.run(() => window.ghTest.ready.then(() => true));
  }

  // Runs fn(arg) in the page and returns its (awaited) value. Unlike page.evaluate, this gives
  // the page no user activation, so that what the page does on a touch is judged by the touch.
  async run(fn, arg) {
    const expression = `(${fn})(${arg === undefined ? '' : JSON.stringify(arg)})`;
    const r = await this.cdp.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true, userGesture: false });
    if (r.exceptionDetails) {
      throw new Error(`in the page: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    }
    return r.result.value;
  }

  // Waits until fn(arg) in the page is true (also without giving a user activation).
  async waitUntil(fn, arg, timeoutMs = 5000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      if (await this.run(fn, arg)) return;
      if (Date.now() > end) throw new Error(`the page never got to ${fn}`);
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  async close() { await this.context.close(); }

  // Screen size, pixel ratio, mobile and touch, with the screen's orientation as a phone gives it.
  async setScreen({ width, height, dpr = 1, mobile = true, touch = true }) {
    const landscape = width > height;
    await this.cdp.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: dpr, mobile,
      screenWidth: width, screenHeight: height,
      screenOrientation: landscape ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 },
    });
    await this.cdp.send('Emulation.setTouchEmulationEnabled', { enabled: touch, maxTouchPoints: touch ? 5 : 1 });
    this.screen = { width, height, dpr, mobile, touch };
  }

  step(n = 1) { return this.run((k) => window.ghTest.step(k), n); }
  dump(what) { return this.run((w) => window.ghTest.dump(w), what); }
  state() { return this.dump('state'); }
  records() { return this.run(() => window.ghTest.records()); }
  canvasRect() { return this.run(() => window.ghTest.canvasRect()); }
  probe() { return this.run(() => JSON.parse(JSON.stringify(window.__gh))); } // the records, functions left out

  // A game point (480x800 units) in CSS pixels of the window, through the letterbox.
  async toCss(gx, gy) {
    const r = this.rect || (this.rect = await this.canvasRect());
    return { x: r.left + (gx * r.width) / PLAY_W, y: r.top + (gy * r.height) / PLAY_H };
  }

  forgetLayout() { this.rect = null; }

  async touch(type, gx, gy) {
    const points = [];
    if (type !== 'touchEnd' && type !== 'touchCancel') {
      const p = await this.toCss(gx, gy);
      this.touchAt = p;
      points.push({ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 });
    }
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  touchDown(gx, gy) { return this.touch('touchStart', gx, gy); }
  touchMove(gx, gy) { return this.touch('touchMove', gx, gy); }
  touchUp() { return this.touch('touchEnd'); }

  async tap(gx, gy, framesBetween = 1) {
    await this.touchDown(gx, gy);
    if (framesBetween) await this.step(framesBetween);
    await this.touchUp();
  }

  // One deviceorientation event, and wait until the page has it. Each override sends one event;
  // on a loaded machine one can be lost before the page's sensor has started, so the same
  // reading is sent again (the page keeps only the latest, so a repeat changes nothing).
  async orient({ alpha = 0, beta, gamma }) {
    this.orientationSent = { alpha, beta, gamma };
    const arrived = ({ b, g }) => {
      const o = window.__gh.orientation;
      return Boolean(o && Math.abs(o.beta - b) < 0.051 && Math.abs(o.gamma - g) < 0.051);
    };
    const tries = 8;
    for (let i = 1; ; i++) {
      await this.cdp.send('DeviceOrientation.setDeviceOrientationOverride', { alpha, beta, gamma });
      try {
        await this.waitUntil(arrived, { b: beta, g: gamma }, 2000);
        return;
      } catch (e) {
        if (i === tries) throw e;
      }
    }
  }

  tilt(tx, tz) { return this.orient(anglesFor(tx, tz)); }

  setHidden(hidden) { return this.run((h) => window.__gh.setHidden(h), hidden); }

  // The play area as the player sees it, one pixel per CSS pixel: {width, height, data (RGBA)}.
  // Taken through the protocol: Playwright's own screenshot would reset the emulated screen.
  async playArea() {
    const r = await this.canvasRect();
    const shot = await this.cdp.send('Page.captureScreenshot', {
      format: 'png',
      clip: { x: r.left, y: r.top, width: r.width, height: r.height, scale: 1 / this.screen.dpr },
    });
    return decodePng(Buffer.from(shot.data, 'base64'));
  }

  async isShown(id) {
    return this.run((i) => {
      const el = document.getElementById(i);
      if (!el || el.hidden) return false;
      const s = getComputedStyle(el);
      const box = el.getBoundingClientRect();
      return s.display !== 'none' && s.visibility !== 'hidden' && Number(s.opacity) > 0 && box.width > 0 && box.height > 0;
    }, id);
  }
}

// Drives the page for the hunt bot (tilt and touches) and writes what it sent as a simulator
// script, so that the desktop build and the native simulator can play the very same hunt.
export class PageDriver extends ScriptDriver {
  async tilt(tx, tz) {
    this.record(`tilt ${(tx / 100).toFixed(2)} ${(tz / 100).toFixed(2)}`);
    await this.phone.tilt(tx, tz);
  }
  async press(x, y) {
    this.record(`press ${x} ${y}`);
    await this.phone.touchDown(x, y);
  }
}
