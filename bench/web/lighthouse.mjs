// Lighthouse's audit of the built site as a phone sees it (its mobile settings: a mid-range
// phone's screen, 4x CPU slowdown and slow 4G, simulated), driving the system's Chromium.
// Prints each category's score over a few runs (median and the worst) beside its floor, the
// same audit of a minimal page from the same server in the same runs, and the audits that
// failed in accessibility, best practices and SEO. A report: it fails on no score.
//
//   bench/web/lighthouse.sh [RUNS]     (installs Lighthouse from bench/web's lockfile)
//   node bench/web/lighthouse.mjs [RUNS] [SITE_DIR]

import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import { chromiumPath, QUIET_SWITCHES } from '../../tests/web/lib/chromium_binary.mjs';
import { serveSite } from '../../tests/web/lib/server.mjs';
import { siteDir as builtSite } from '../../tests/web/lib/site.mjs';

const RUNS = Math.max(1, Number(process.argv[2]) || 3);
const SITE = process.argv[3] || builtSite;
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const GOALS = { accessibility: 0.95, 'best-practices': 1.0 };
const RUN_LIMIT_MS = 180000;

// The least page Lighthouse passes: what the machine and the audit give a page with nothing in it.
const FLOOR_PAGE = `<!doctype html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="description" content="An empty page: the floor of the audit.">
<link rel="icon" href="data:,">
<title>floor</title></head><body><p>floor</p></body></html>
`;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const fmt = (x) => (x == null ? ' n/a' : x.toFixed(2));

async function audit(url) {
  const chrome = await chromeLauncher.launch({
    chromePath: chromiumPath(),
    // --no-sandbox as Playwright's launch has it: the sandbox does not start as root.
    chromeFlags: ['--headless=new', '--no-sandbox', '--no-default-browser-check', ...QUIET_SWITCHES],
    logLevel: 'silent',
  });
  let timer;
  try {
    const run = lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: CATEGORIES });
    const limit = new Promise((_, fail) => { timer = setTimeout(() => fail(new Error(`Lighthouse: no result within ${RUN_LIMIT_MS} ms`)), RUN_LIMIT_MS); });
    const result = await Promise.race([run, limit]);
    const lhr = result.lhr;
    if (lhr.runtimeError) throw new Error(`Lighthouse: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
    return lhr;
  } finally {
    clearTimeout(timer);
    await chrome.kill();
  }
}

function failedAudits(lhr, category) {
  return lhr.categories[category].auditRefs
    .filter((ref) => ref.weight > 0)
    .map((ref) => lhr.audits[ref.id])
    .filter((a) => a && a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'notApplicable')
    .map((a) => `${a.id} (${a.title})`);
}

async function main() {
  if (!existsSync(join(SITE, 'index.html'))) throw new Error(`${SITE}/index.html is missing: build the site with scripts/build-web.sh`);
  const floorDir = mkdtempSync(join(tmpdir(), 'gh-lighthouse-floor-'));
  writeFileSync(join(floorDir, 'index.html'), FLOOR_PAGE);
  const site = await serveSite(SITE);
  const floor = await serveSite(floorDir);
  const scores = { site: {}, floor: {} };
  const failed = new Map(); // category -> Set of audits failed in any run
  let version = '';
  try {
    for (let i = 0; i < RUNS; i++) {
      // Interleaved, so that the machine's load weighs on both alike.
      for (const [name, server] of [['site', site], ['floor', floor]]) {
        const lhr = await audit(server.url);
        version = lhr.lighthouseVersion;
        for (const c of CATEGORIES) (scores[name][c] ||= []).push(lhr.categories[c].score);
        if (name === 'site') {
          for (const c of ['accessibility', 'best-practices', 'seo']) {
            if (!failed.has(c)) failed.set(c, new Set());
            for (const a of failedAudits(lhr, c)) failed.get(c).add(a);
          }
          const m = (id) => lhr.audits[id] && lhr.audits[id].displayValue;
          // A page whose first paint is a canvas has no largest-paint element (canvases are
          // not candidates), and the category no score then: say so rather than print a bare 0.
          const lcp = lhr.audits['largest-contentful-paint'];
          const lcpText = lcp && lcp.errorMessage ? `none (${lcp.errorMessage})` : m('largest-contentful-paint');
          process.stderr.write(`run ${i + 1}: TBT ${m('total-blocking-time')}, LCP ${lcpText}, FCP ${m('first-contentful-paint')}\n`);
        }
      }
    }
  } finally {
    await site.close();
    await floor.close();
    rmSync(floorDir, { recursive: true, force: true });
  }
  console.log(`Lighthouse ${version}, mobile, ${RUNS} run${RUNS > 1 ? 's' : ''} of the site and of the floor page, interleaved`);
  console.log('category          site median  worst   floor median  worst   goal');
  for (const c of CATEGORIES) {
    const s = scores.site[c], f = scores.floor[c];
    const worst = (xs) => Math.min(...xs);
    console.log(`${c.padEnd(17)} ${fmt(median(s)).padStart(11)} ${fmt(worst(s)).padStart(6)} ${fmt(median(f)).padStart(13)} ${fmt(worst(f)).padStart(6)}   ${GOALS[c] != null ? `>= ${GOALS[c].toFixed(2)}` : ''}`);
  }
  for (const [c, list] of failed) {
    console.log(`${c}: ${list.size ? `failed ${[...list].join('; ')}` : 'every audit passed'}`);
  }
}

main().catch((e) => {
  console.error(String(e && e.stack ? e.stack : e));
  process.exit(1);
});
