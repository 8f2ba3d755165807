// Two builds of the site for the deploy tests, and what a test reads of them: the build that is
// there (build/web/site), and a real second build of the same commit whose loader and wasm
// differ as a rebuild's do. The second comes from one more link of the web front end's objects
// with one extra exported function placed first, which shifts every minified export name (so
// the first build's loader with the second build's wasm calls the wrong functions).

import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync } from 'node:fs';
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, relative, sep } from 'node:path';
import { promisify } from 'node:util';
import { driverPath, miniBrowserPath, startDriver } from './drivers/webkitgtk.mjs';
import { repo, requireFile, siteDir } from './site.mjs';

const run = promisify(execFile);
export const webBuild = process.env.GH_WEB_BUILD || join(repo, 'build/web');

const sri = (data) => 'sha256-' + createHash('sha256').update(data).digest('base64');

async function filesUnder(dir) {
  const out = [];
  for (const entry of await readdir(dir, { withFileTypes: true, recursive: true })) {
    if (entry.isFile()) out.push(relative(dir, join(entry.parentPath ?? entry.path, entry.name)).split(sep).join('/'));
  }
  return out.sort();
}

// A site folder as the tests see it: dir, version (the service worker's cache name), build (the
// digest of the wasm its loader belongs with), files (what its offline copy must hold: path ->
// digest, the page as "./"), exportOf(name) (the minified wasm export behind a C function).
export async function readSite(dir) {
  const worker = await readFile(join(dir, 'sw.js'), 'utf8');
  const loader = await readFile(join(dir, 'ghosthunt.js'), 'utf8');
  const files = {};
  for (const path of await filesUnder(dir)) {
    if (path === 'sw.js') continue;
    files[path === 'index.html' ? './' : path] = sri(await readFile(join(dir, path)));
  }
  return {
    dir,
    version: /const VERSION = '([^']+)'/.exec(worker)[1],
    build: /export const wasmIntegrity = "([^"]+)"/.exec(loader)[1],
    files,
    exportOf: (name) => (new RegExp(`Module\\["${name}"\\]=Module\\["asm"\\]\\["(\\w+)"\\]`).exec(loader) || [])[1],
  };
}

// Links the second build into a fresh temporary folder and lays out its site beside it (a copy
// of the first site with the new loader and wasm, finished by the same tool as the real build).
// Returns { site (as readSite), remove() }.
export async function buildSecondSite() {
  const linkFile = requireFile(join(webBuild, 'CMakeFiles/ghosthunt-web.dir/link.txt'), 'build the site with scripts/build-web.sh');
  requireFile(join(siteDir, 'sw.js'), 'build the site with scripts/build-web.sh');
  const tmp = await mkdtemp(join(tmpdir(), 'gh-second-build-'));
  try {
    const words = (await readFile(linkFile, 'utf8')).trim().split(/\s+/);
    const compiler = words.findIndex((w) => /em\+\+$/.test(w));
    const output = words.indexOf('-o');
    const objects = words.findIndex((w) => w.startsWith('@') && w.includes('objects'));
    if (compiler < 0 || output < 0 || objects < 0) throw new Error(`${linkFile}: not the emscripten link this test knows`);
    const extra = join(tmp, 'second_build.cpp');
    await writeFile(extra, '#include <emscripten.h>\nextern "C" EMSCRIPTEN_KEEPALIVE int gh_second_build() { return 2; }\n');
    await run(words[0], [...words.slice(1, compiler + 1), '-Oz', '-c', extra, '-o', join(tmp, 'second_build.o')], { cwd: webBuild });
    words[output + 1] = join(tmp, 'ghosthunt.js');
    words.splice(objects, 0, join(tmp, 'second_build.o'));
    await run(words[0], words.slice(1), { cwd: webBuild, maxBuffer: 1 << 24 });
    const site = join(tmp, 'site');
    await cp(siteDir, site, { recursive: true });
    await cp(join(tmp, 'ghosthunt.js'), join(site, 'ghosthunt.js'));
    await cp(join(tmp, 'ghosthunt.wasm'), join(site, 'ghosthunt.wasm'));
    await run('python3', [join(repo, 'tools/web/finish_site.py'), site, join(repo, 'src/app/web/site/sw.js')]);
    return { site: await readSite(site), remove: () => rm(tmp, { recursive: true, force: true }) };
  } catch (e) {
    await rm(tmp, { recursive: true, force: true });
    throw e;
  }
}

// A copy of a site whose loader is told nothing of its wasm's digest, given another build's
// wasm: what the page ran into before it checked. Returns its folder (inside `into`).
export async function mixedSite(loaderSite, wasmSite, into) {
  const dir = join(into, 'mixed');
  await cp(loaderSite.dir, dir, { recursive: true });
  await cp(join(wasmSite.dir, 'ghosthunt.wasm'), join(dir, 'ghosthunt.wasm'));
  const loader = await readFile(join(dir, 'ghosthunt.js'), 'utf8');
  await writeFile(join(dir, 'ghosthunt.js'), loader.replace(/export const (wasm|assets)Integrity = "[^"]+";/g, 'export const $1Integrity = undefined;'));
  return dir;
}

// Full downloads (200 with a body) per URL (the path, and any query: the browser caches each URL
// apart) in a part of a server's log.
export function downloads(log) {
  const counts = new Map();
  for (const r of log) if (r.status === 200) counts.set(r.url, (counts.get(r.url) || 0) + 1);
  return counts;
}

// Run in the page: every build's copy in its origin's caches, cache name -> { path -> digest of
// the kept body }.
export async function readCaches() {
  const digest = async (buffer) => {
    const bytes = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return 'sha256-' + btoa(text);
  };
  const out = {};
  for (const name of await caches.keys()) {
    if (!name.startsWith('ghosthunt-')) continue; // the worker's own notes
    const cache = await caches.open(name);
    const files = {};
    for (const request of await cache.keys()) {
      const path = new URL(request.url).pathname.replace(/^\/+/, '') || './';
      files[path] = await digest(await (await cache.match(request)).arrayBuffer());
    }
    out[name] = files;
  }
  return out;
}

export const cachedCopies = (page) => page.evaluate(readCaches);

// Polls the page until check (run in the page) answers true; fails naming what it waited for.
export async function until(page, what, check, arg, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    if (await page.evaluate(check, arg)) return;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await new Promise((ok) => setTimeout(ok, 100));
  }
}

// Waits until the page in test mode has started, through any loads it makes of itself (a new
// build taking over, or a fresh fetch of stale files): the test steps the last one.
export async function settle(page, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  let seen = '';
  for (;;) {
    try {
      const state = await page.evaluate(() => (window.ghTest
        ? window.ghTest.ready.then(() => 'ready', (e) => 'failed: ' + e)
        : 'loading: ' + document.readyState + ' ' + ((document.getElementById('loading') || {}).textContent || '')));
      if (state === 'ready') return;
      if (state.startsWith('failed')) throw new Error(`the page did not start (${state})`);
      seen = state;
    } catch (e) {
      if (!/context was destroyed|navigat|frame was detached/i.test(String(e))) throw e;
      seen = String(e).split('\n')[0];
    }
    if (Date.now() > end) throw new Error(`the page did not start (last seen: ${seen})`);
    await new Promise((ok) => setTimeout(ok, 100));
  }
}

// WebKitGTK (the engine of Safari), driven through WebKitWebDriver under a virtual display of
// its own: just enough WebDriver to load a page and run a script in it. open() answers null
// (with the reason in skipReason) where the driver is not installed.
export class WebKitPage {
  static skipReason = '';

  static async open() {
    let miniBrowser;
    try {
      miniBrowser = miniBrowserPath();
      driverPath();
      if (!existsSync('/usr/bin/xvfb-run')) throw new Error('no /usr/bin/xvfb-run (Debian\'s xvfb)');
    } catch (e) {
      WebKitPage.skipReason = e.message;
      return null;
    }
    const page = new WebKitPage(await startDriver());
    try {
      for (let tries = 0; ; tries++) {
        try {
          const session = await page.call('POST', '/session', {
            capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } } },
          });
          page.session = `/session/${session.sessionId}`;
          return page;
        } catch (e) {
          if (tries > 50) throw e;
          await new Promise((ok) => setTimeout(ok, 200));
        }
      }
    } catch (e) {
      await page.close();
      throw e;
    }
  }

  constructor(service) {
    Object.assign(this, { base: service.url, service, session: null });
  }

  async call(method, path, body) {
    const res = await fetch(this.base + path, {
      method, headers: { 'Content-Type': 'application/json' }, body: body ? JSON.stringify(body) : undefined,
    });
    const answer = await res.json();
    if (!res.ok) throw new Error(`WebDriver ${method} ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  }

  goto(url) { return this.call('POST', `${this.session}/url`, { url }); }
  reload() { return this.call('POST', `${this.session}/refresh`, {}); }

  // fn's source runs in the page as an async function body's value: run(() => 1 + 1).
  run(fn) {
    return this.call('POST', `${this.session}/execute/async`, {
      script: `const done = arguments[arguments.length - 1];
        Promise.resolve().then(${fn.toString()}).then((v) => done({ v }), (e) => done({ e: String(e) }));`,
      args: [],
    }).then((r) => { if (r.e) throw new Error(r.e); return r.v; });
  }

  // The page in test mode has started (its ready promise), through any loads it makes of
  // itself, and which build it runs.
  async started() {
    let problem;
    for (let i = 0; i < 100; i++) {
      try {
        const build = await this.run(() => (window.ghTest ? window.ghTest.ready.then(() => window.ghTest.build) : null));
        if (build) return build;
      } catch (e) {
        if (/could not start/.test(String(e))) throw e;
        problem = e; // the page went while the script waited
      }
      await new Promise((ok) => setTimeout(ok, 200));
    }
    throw new Error(`WebKitGTK: the page did not start (${problem})`);
  }

  async close() {
    try {
      if (this.session) await this.call('DELETE', this.session);
    } catch { /* the browser went already */ }
    await this.service.stop();
  }

  // WebKit ends an automated page whose web process stops answering for a while (a loaded
  // machine), and WebKitWebDriver then answers "Could not parse script result" to the script
  // in flight and "session deleted because of page crash or hang" after it.
  static lostPage(e) {
    return /Could not parse script result|page crash or hang/.test(String(e && e.message));
  }

  // Plays scenario(page, attempt) in a fresh WebKitGTK, skipping t where there is none. A page
  // the browser lost is played once more from the start in a fresh browser, and said in the
  // test's output; any other failure, or a second loss, fails the test.
  static async play(t, scenario) {
    for (let attempt = 1; ; attempt++) {
      const page = await WebKitPage.open();
      if (!page) {
        t.skip(WebKitPage.skipReason);
        return;
      }
      try {
        await scenario(page, attempt);
        return;
      } catch (e) {
        if (attempt >= 2 || !WebKitPage.lostPage(e)) throw e;
        t.diagnostic(`WebKitGTK lost the page (${String(e.message).split('\n')[0]}): played again from the start`);
      } finally {
        await page.close();
      }
    }
  }
}

