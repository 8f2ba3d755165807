// A new build deployed over the old one, as static hosts serve it: the page runs one build whole
// (never one build's loader with another's wasm), online and offline, whatever the host's
// caching; the offline copy holds exactly one build's files and installs without a missing
// sound; an update takes over at the next load, never in a hunt; and every file is downloaded
// once.

import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { buildSecondSite, cachedCopies, downloads, mixedSite, readCaches, readSite, settle, until, WebKitPage } from './lib/deploys.mjs';
import { launchBrowser, Phone } from './lib/phone.mjs';
import { checkScreen } from './lib/screens.mjs';
import { serveSite } from './lib/server.mjs';
import { siteDir } from './lib/site.mjs';

// A hung page must fail the run rather than hold it; the second build's link takes a while.
const LIMIT_MS = 300000;

// Run in the page: a worker controls it, and the version's copy is there.
const controlledWith = (version) => Boolean(navigator.serviceWorker.controller) &&
  caches.keys().then((keys) => keys.includes(version));

async function runningBuild(phone) {
  const build = await phone.page.evaluate(() => window.ghTest.build);
  await phone.step(3);
  assert.equal((await phone.state()).room, 'room_logotipo', 'the game runs to its title');
  assert.deepEqual(phone.errors, [], 'no error in the page');
  assert.ok(!phone.console.some((l) => /memory access out of bounds|could not start/.test(l)), phone.console.join('\n'));
  return build;
}

async function visit(phone) {
  await phone.page.reload({ waitUntil: 'load' });
  await settle(phone.page);
}

function assertOneDownloadEach(log, what) {
  for (const [path, n] of downloads(log)) assert.equal(n, 1, `${what}: ${path} was downloaded ${n} times`);
}

describe('a new build deployed over the old one', { timeout: LIMIT_MS }, () => {
  let browser;
  let A;
  let B;
  let second;
  let scratch;
  before(async () => {
    A = await readSite(siteDir);
    second = await buildSecondSite();
    B = second.site;
    scratch = await mkdtemp(join(tmpdir(), 'gh-deploy-'));
    browser = await launchBrowser();
  });
  after(async () => {
    if (browser) await browser.close();
    if (second) await second.remove();
    if (scratch) await rm(scratch, { recursive: true, force: true });
  });

  it('is a real rebuild: its loader and wasm differ, and the old loader cannot run the new wasm', async () => {
    const changed = Object.keys(B.files).filter((f) => A.files[f] !== B.files[f]).sort();
    assert.deepEqual(changed, ['ghosthunt.js', 'ghosthunt.wasm'], 'only the code differs');
    assert.notEqual(A.exportOf('_gh_boot'), B.exportOf('_gh_boot'), 'the wasm exports moved');
    assert.notEqual(A.version, B.version);
    // What players met before the page checked: A's loader, told nothing, with B's wasm.
    const server = await serveSite(await mixedSite(A, B, scratch));
    const phone = await Phone.open(browser, server.url, { test: false });
    try {
      const failed = await phone.page.waitForFunction(() => /could not start/.test(document.getElementById('loading').textContent),
        null, { timeout: 20000 }).then(() => true, () => false);
      assert.ok(failed || phone.errors.length > 0, `the mismatched pair does not run (${phone.console.join(' | ')})`);
    } finally {
      await phone.close();
      await server.close();
    }
  });

  it('runs each build whole through a host\'s ten-minute caching, and offline; the update waits out a hunt', async () => {
    const server = await serveSite(A.dir, { cacheControl: 'public, max-age=600' });
    let serving = true;
    const phone = await Phone.open(browser, server.url, { seed: 5, width: 400, height: 800, dpr: 1, serviceWorkers: 'allow' });
    try {
      // The first visit: A from the network, and A's offline copy.
      assert.equal(await runningBuild(phone), A.build, 'the first visit runs A');
      await until(phone.page, 'A\'s worker to control the page', controlledWith, A.version);
      assert.deepEqual(await cachedCopies(phone.page), { [A.version]: A.files }, 'the offline copy is A\'s, every file');
      assertOneDownloadEach(server.log, 'the first visit');
      for (const f of ['./', 'ghosthunt.wasm', 'assets.json', 'ghosthunt.js']) {
        assert.equal(downloads(server.log).get(f), 1, `${f} is downloaded once by the page and its worker together`);
      }

      // B is deployed. The next load still runs A whole, from A's copy; the page finds B and
      // its worker installs B in the background, while the player starts a hunt on A.
      const deployedAt = server.log.length;
      server.deploy(B.dir);
      await visit(phone);
      assert.equal(await runningBuild(phone), A.build, 'the load after the deploy runs A, whole');
      await phone.page.evaluate(() => {
        window.sameDocument = true;
        navigator.serviceWorker.addEventListener('controllerchange', () => { window.controllerChanged = true; });
      });
      await phone.tap(240, 540);
      await phone.step(2);
      assert.equal((await phone.state()).room, 'room_pke', 'a hunt starts on A');
      await until(phone.page, 'B to be installed', (n) => caches.open(n.version).then((c) => c.keys()).then((k) => k.length === n.count),
        { version: B.version, count: Object.keys(B.files).length });
      assert.deepEqual(await cachedCopies(phone.page), { [A.version]: A.files, [B.version]: B.files },
        'B\'s copy holds B\'s files, though the HTTP cache keeps A\'s for ten minutes');
      const fetched = downloads(server.log.slice(deployedAt));
      assert.deepEqual([...fetched.keys()].filter((f) => f !== 'sw.js').sort(), ['ghosthunt.js', 'ghosthunt.wasm'],
        'the update downloads only what changed');
      assertOneDownloadEach(server.log.slice(deployedAt).filter((r) => r.path !== 'sw.js'), 'the update');
      // B's worker takes over as soon as the browser lets it; the page in the hunt goes on with
      // A's files.
      await phone.page.evaluate(() => new Promise((ok) => {
        if (window.controllerChanged) ok();
        navigator.serviceWorker.addEventListener('controllerchange', ok);
        setTimeout(ok, 40000);
      }));
      await phone.step(30);
      assert.equal((await phone.state()).room, 'room_pke', 'the hunt goes on');
      const seen = await phone.page.evaluate(async (a) => ({
        same: window.sameDocument === true,
        build: window.ghTest.build,
        loader: (await (await fetch('ghosthunt.js')).text()).includes(a),
        wasm: await fetch('ghosthunt.wasm', { integrity: a }).then(() => true, () => false),
        changed: Boolean(window.controllerChanged),
      }), A.build);
      assert.deepEqual(seen, { same: true, build: A.build, loader: true, wasm: true, changed: true },
        'no reload in the hunt; B\'s worker has taken over, and what the page fetches is still A\'s');

      // The next load takes B, whole, and A's copy goes once no page runs it.
      await visit(phone);
      assert.equal(await runningBuild(phone), B.build, 'the second load after the deploy runs B');
      await visit(phone);
      assert.equal(await runningBuild(phone), B.build, 'and stays on B');
      await until(phone.page, 'A\'s copy to go', (a) => caches.keys().then((k) => !k.includes(a)), A.version);
      assert.deepEqual(await cachedCopies(phone.page), { [B.version]: B.files }, 'only B\'s copy is left');

      // Offline: B whole from its copy.
      await server.close();
      serving = false;
      await phone.context.setOffline(true);
      await visit(phone);
      assert.equal(await runningBuild(phone), B.build, 'offline, B runs');
      assert.deepEqual(checkScreen('title', await phone.playArea()), [], 'the title shows in full offline');
    } finally {
      await phone.close();
      if (serving) await server.close();
    }
  });

  it('installs the offline copy without a sound the server lacks, and says so', async () => {
    const assets = JSON.parse(await readFile(join(A.dir, 'assets.json'), 'utf8'));
    const [soundName, sound] = Object.entries(assets.sounds)[0];
    const server = await serveSite(A.dir, { missing: [sound.file] });
    let serving = true;
    const phone = await Phone.open(browser, server.url, { seed: 5, width: 400, height: 800, dpr: 1, serviceWorkers: 'allow' });
    const workerLog = [];
    phone.context.on('serviceworker', (w) => w.on && w.on('console', (m) => workerLog.push(m.text())));
    try {
      assert.equal(await runningBuild(phone), A.build);
      await until(phone.page, 'the worker to control the page', controlledWith, A.version);
      const { [sound.file]: left, ...rest } = A.files;
      assert.ok(left, `${sound.file} is one of the site's files`);
      assert.deepEqual(await cachedCopies(phone.page), { [A.version]: rest }, 'every other file is in the offline copy');
      assertOneDownloadEach(server.log, 'the visit');
      await server.close();
      serving = false;
      await phone.context.setOffline(true);
      await visit(phone);
      assert.equal(await runningBuild(phone), A.build, 'offline, the page runs');
      assert.ok(phone.console.some((l) => l.includes(`cannot load sound ${soundName}`)), 'the page names the sound it goes without');
    } finally {
      await phone.close();
      if (serving) await server.close();
    }
  });

  // Without a service worker (a first visit, or a browser with none) the HTTP cache alone can
  // pair one build's scripts with another's wasm.
  const hosts = [
    { name: 'the wasm cached for a year', cacheControl: (p) => (p.endsWith('.wasm') ? 'max-age=31536000, immutable' : 'no-cache'), warns: /ghosthunt\.wasm is not this build's copy/ },
    { name: 'the scripts cached for a year', cacheControl: (p) => (p.endsWith('.js') ? 'max-age=31536000' : 'no-cache'), warns: /this page's code is not the server's build/ },
  ];
  for (const host of hosts) {
    it(`runs the new build whole with ${host.name}`, async () => {
      const server = await serveSite(A.dir, { cacheControl: host.cacheControl });
      const phone = await Phone.open(browser, server.url, { seed: 5, width: 400, height: 800, dpr: 1 });
      try {
        assert.equal(await runningBuild(phone), A.build, 'the first visit runs A');
        assertOneDownloadEach(server.log, 'the first visit');
        assert.equal(downloads(server.log).get('ghosthunt.wasm'), 1, 'the wasm is downloaded once');
        assert.equal(downloads(server.log).get('assets.json'), 1, 'assets.json is downloaded once');
        server.deploy(B.dir);
        await visit(phone);
        assert.equal(await runningBuild(phone), B.build, 'after the deploy, B runs whole');
        assert.ok(phone.console.some((l) => host.warns.test(l)), `the page says what it fetched again (${phone.console.join(' | ')})`);
        await visit(phone);
        assert.equal(await runningBuild(phone), B.build, 'and again');
      } finally {
        await phone.close();
        await server.close();
      }
    });
  }

  // WebKit takes no <link rel=preload as=fetch> up in the page's fetch(): each file once there
  // too. The service worker is left out (its file answered 404), so what is counted is the
  // page's own loading.
  it('in WebKitGTK too: one download each, and the new build whole past a wasm cached for a year', (t) => WebKitPage.play(t, async (webkit) => {
    const server = await serveSite(A.dir, { cacheControl: hosts[0].cacheControl, missing: ['sw.js'] });
    const title = () => { window.ghTest.step(3); return window.ghTest.dump('state').room; };
    try {
      await webkit.goto(server.url + '?test&seed=5');
      assert.equal(await webkit.started(), A.build, 'the first visit runs A');
      assert.equal(await webkit.run(title), 'room_logotipo');
      assertOneDownloadEach(server.log, 'WebKitGTK');
      for (const f of ['ghosthunt.wasm', 'assets.json']) assert.equal(downloads(server.log).get(f), 1, `${f} is downloaded once`);
      server.deploy(B.dir);
      await webkit.reload();
      assert.equal(await webkit.started(), B.build, 'after a reload, B runs whole');
      assert.equal(await webkit.run(title), 'room_logotipo');
    } finally {
      await server.close();
    }
  }));

  it('in WebKitGTK too: the update through a ten-minute cache, each build whole, and offline', (t) => WebKitPage.play(t, async (webkit) => {
    const server = await serveSite(A.dir, { cacheControl: 'public, max-age=600' });
    let serving = true;
    // WebDriver runs a function's source: the versions go in as text.
    const installedWhole = new Function(`return caches.open(${JSON.stringify(B.version)}).then((c) => c.keys())
      .then((k) => k.length === ${Object.keys(B.files).length});`);
    const goneA = new Function(`return caches.keys().then((k) => !k.includes(${JSON.stringify(A.version)}));`);
    const poll = async (what, check) => {
      for (let i = 0; i < 150; i++) {
        if (await webkit.run(check)) return;
        await new Promise((ok) => setTimeout(ok, 200));
      }
      throw new Error(`WebKitGTK: gave up waiting for ${what}`);
    };
    try {
      await webkit.goto(server.url + '?test&seed=5');
      assert.equal(await webkit.started(), A.build, 'the first visit runs A');
      await poll('A\'s worker to control the page', () => Boolean(navigator.serviceWorker.controller));
      assert.deepEqual(await webkit.run(readCaches), { [A.version]: A.files }, 'the offline copy is A\'s, every file');
      server.deploy(B.dir);
      await webkit.reload();
      assert.equal(await webkit.started(), A.build, 'the load after the deploy runs A, whole');
      await poll('B to be installed', installedWhole);
      assert.deepEqual(await webkit.run(readCaches), { [A.version]: A.files, [B.version]: B.files },
        'B\'s copy holds B\'s files, though the HTTP cache keeps A\'s for ten minutes');
      await webkit.reload();
      assert.equal(await webkit.started(), B.build, 'the second load after the deploy runs B');
      await webkit.reload();
      assert.equal(await webkit.started(), B.build, 'and stays on B');
      await poll('A\'s copy to go', goneA);
      assert.deepEqual(await webkit.run(readCaches), { [B.version]: B.files }, 'only B\'s copy is left');
      await server.close();
      serving = false;
      await webkit.reload();
      assert.equal(await webkit.started(), B.build, 'with the server gone, B runs from its copy');
    } finally {
      if (serving) await server.close();
    }
  }));
});
