// WebKitGTK (the engine of Safari) through Debian's WebKitWebDriver and selenium-webdriver,
// under a virtual display of its own (xvfb-run -a). What automation cannot do there: WebDriver
// delivers touch actions as mouse events and the page has no touch events at all; there is no
// DeviceOrientationEvent (a reading is a plain Event carrying the angles, as the page reads
// them), no offline switch (the test server stops answering instead), and no hook for scripts
// before the page's own (the test server puts the error probe in the page).

import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import webdriver from 'selenium-webdriver';
import command from 'selenium-webdriver/lib/command.js';
import { cropPng, freePort, sleep, within } from './common.mjs';

const STEP_MS = 20000;

export function miniBrowserPath() {
  if (process.env.GH_MINIBROWSER) return process.env.GH_MINIBROWSER;
  for (const lib of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']) {
    if (!existsSync(lib)) continue;
    for (const dir of readdirSync(lib).filter((d) => /^webkit2?gtk-[\d.]+$/.test(d)).sort().reverse()) {
      const p = join(lib, dir, 'MiniBrowser');
      if (existsSync(p)) return p;
    }
  }
  throw new Error('no WebKitGTK MiniBrowser found: install webkit2gtk-driver (scripts/deps.sh)');
}

export function driverPath() {
  const p = process.env.GH_WEBKITWEBDRIVER || '/usr/bin/WebKitWebDriver';
  if (!existsSync(p)) throw new Error(`${p} is missing: install webkit2gtk-driver (scripts/deps.sh)`);
  return p;
}

// The driver process groups still running: if this test process ends or is stopped before
// its after() hooks ran, they go with it (a detached group would otherwise outlive the run).
const liveGroups = new Set();
const killLive = () => {
  for (const pid of liveGroups) {
    try { process.kill(-pid, 'SIGKILL'); } catch { /* gone */ }
  }
  liveGroups.clear();
};
process.once('exit', killLive);
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.once(signal, () => {
    killLive();
    process.kill(process.pid, signal); // then end as that signal would have
  });
}

// WebKitWebDriver on a free port, in a process group of its own with its display, so that
// stopping it stops the display and the browser with it: { url, stop }.
export async function startDriver() {
  for (let attempt = 1; ; attempt++) {
    try {
      return await startDriverOnce();
    } catch (e) {
      // Another run may have taken the same display or port at the same moment: try afresh.
      if (attempt === 3 || !e.exitedEarly) throw e;
    }
  }
}

async function startDriverOnce() {
  const port = await freePort();
  const child = spawn('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24 -nolisten tcp', driverPath(), `--port=${port}`, '--host=127.0.0.1'],
    { detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { if (stderr.length < 4000) stderr += d; });
  liveGroups.add(child.pid);
  const exited = new Promise((ok) => child.once('exit', ok));
  exited.then(() => liveGroups.delete(child.pid)); // xvfb-run takes its display down with it
  const stop = async () => {
    if (child.exitCode !== null || child.signalCode !== null) {
      liveGroups.delete(child.pid);
      return;
    }
    try { process.kill(-child.pid, 'SIGTERM'); } catch { return; }
    if (await Promise.race([exited.then(() => true), sleep(3000)]) !== true) {
      try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ }
    }
    liveGroups.delete(child.pid);
  };
  const url = `http://127.0.0.1:${port}`;
  const end = Date.now() + 20000;
  for (;;) {
    if (child.exitCode !== null) {
      throw Object.assign(new Error(`WebKitWebDriver exited (${child.exitCode}): ${stderr}`), { exitedEarly: true });
    }
    try {
      const r = await fetch(`${url}/status`, { signal: AbortSignal.timeout(1000) });
      if (r.ok) break;
    } catch { /* not listening yet */ }
    if (Date.now() > end) {
      await stop();
      throw new Error(`WebKitWebDriver did not answer on ${url} within 20 s: ${stderr}`);
    }
    await sleep(100);
  }
  return { url, stop };
}

export const engine = {
  name: 'WebKitGTK',
  limits: {
    touch: 'its WebDriver delivers touch actions as mouse events, and the page has no touch events',
  },
  probeFromServer: true,
  async open(server, { width, height }) {
    const service = await startDriver();
    let driver;
    try {
      const caps = new webdriver.Capabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: miniBrowserPath(), args: ['--automation'] },
      });
      driver = await within(30000, new webdriver.Builder().usingServer(service.url).withCapabilities(caps).build(), 'a WebKitGTK session');
      await driver.manage().setTimeouts({ script: STEP_MS, pageLoad: 30000, implicit: 0 });
      const session = new WebKitSession(driver, service, server);
      await session.fitViewport(width, height);
      return session;
    } catch (e) {
      if (driver) await driver.quit().catch(() => {});
      await service.stop();
      throw e;
    }
  },
};

class WebKitSession {
  constructor(driver, service, server) {
    Object.assign(this, { driver, service, server });
    this.touchEvents = false;
  }

  // The window's size is the outer one: grown by what its frame takes, the viewport is as asked.
  async fitViewport(width, height) {
    await this.driver.get('about:blank');
    let size = { width, height };
    for (let i = 0; i < 3; i++) {
      await this.driver.manage().window().setRect(size);
      const inner = await this.evaluate(() => ({ width: innerWidth, height: innerHeight }));
      if (inner.width === width && inner.height === height) return;
      size = { width: size.width + width - inner.width, height: size.height + height - inner.height };
    }
    const inner = await this.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    throw new Error(`WebKitGTK's viewport is ${inner.width}x${inner.height}, not ${width}x${height}`);
  }

  goto(url) { return within(STEP_MS + 10000, this.driver.get(url), 'WebKitGTK navigation'); }
  reload() { return within(STEP_MS + 10000, this.driver.navigate().refresh(), 'WebKitGTK reload'); }

  async evaluate(fn, arg) {
    const source = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn})(arguments[0])).then(
        (v) => done({ ok: v === undefined ? null : v }),
        (e) => done({ error: String(e && e.stack ? e.stack : e) }));`;
    const answer = await within(STEP_MS + 5000, this.driver.executeAsyncScript(source, arg ?? null), 'WebKitGTK evaluate');
    if (answer && 'error' in answer) throw new Error(`in the page: ${answer.error}`);
    return answer.ok;
  }

  actions(list) {
    return within(STEP_MS, this.driver.execute(new command.Command(command.Name.ACTIONS).setParameter('actions', list)), 'WebKitGTK actions');
  }

  pointer(type, x, y) {
    return this.actions([{
      type: 'pointer', id: type, parameters: { pointerType: type },
      actions: [
        { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
        { type: 'pointerDown', button: 0 },
        { type: 'pointerUp', button: 0 },
      ],
    }]);
  }

  click(x, y) { return this.pointer('mouse', x, y); }
  tap(x, y) { return this.pointer('touch', x, y); }
  key(k) {
    return this.actions([{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: k }, { type: 'keyUp', value: k }] }]);
  }

  async orient(beta, gamma) {
    await this.evaluate(({ b, g }) => {
      const e = new Event('deviceorientation');
      for (const [k, v] of Object.entries({ alpha: 0, beta: b, gamma: g, absolute: false })) Object.defineProperty(e, k, { value: v });
      window.dispatchEvent(e);
    }, { b: beta, g: gamma });
    return 'a plain Event carrying the angles (no DeviceOrientationEvent in WebKitGTK)';
  }

  async screenshot(rect) {
    const png = Buffer.from(await within(STEP_MS, this.driver.takeScreenshot(), 'WebKitGTK screenshot'), 'base64');
    return cropPng(png, rect);
  }

  async setOffline(on) {
    this.server.refuse(on);
    return 'the test server refusing every request';
  }

  nativeErrors() { return []; } // WebKitWebDriver has no logs: the page's probe holds them all

  async close() {
    try { await within(10000, this.driver.quit(), 'closing WebKitGTK'); } finally { await this.service.stop(); }
  }
}
