// Lighthouse's audit of the web site as a phone's browser is audited (its mobile defaults: a
// slowed CPU and network, a phone's screen), driving the system's Chromium: the score of each
// category beside its goal, and every audit that did not pass. Prints figures; asserts nothing.
//
//   node bench/web/lighthouse/audit.mjs [SITE_DIR] [CATEGORY...]   (bench/web/lighthouse.sh installs it)

import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromiumPath } from '../../../tests/web/lib/phone.mjs';
import { serveSite } from '../../../tests/web/lib/server.mjs';
import { siteDir } from '../../../tests/web/lib/site.mjs';

// The page's own goals; SEO and performance are printed beside none.
const GOALS = { accessibility: 0.95, 'best-practices': 1 };
const [site = siteDir, ...asked] = process.argv.slice(2);
const categories = asked.length ? asked : ['accessibility', 'best-practices', 'seo', 'performance'];
const cli = createRequire(import.meta.url).resolve('lighthouse/cli/index.js');

const scratch = mkdtempSync(join(tmpdir(), 'gh-lighthouse-'));
const server = await serveSite(site);
try {
  const report = join(scratch, 'report.json');
  await new Promise((done, fail) => execFile(process.execPath, [cli, server.url,
    `--chrome-path=${chromiumPath()}`,
    // No sandbox, as playwright-core starts it: the tests run as root.
    '--chrome-flags=--headless=new --no-sandbox --disable-gpu --disable-background-networking --disable-component-update --disable-sync --no-first-run',
    `--only-categories=${categories.join(',')}`, '--output=json', `--output-path=${report}`, '--quiet'],
  { maxBuffer: 1 << 26, timeout: 280000 }, (err, _out, errText) => (err ? fail(new Error(`lighthouse: ${err.message}\n${errText}`)) : done())));
  const r = JSON.parse(readFileSync(report, 'utf8'));
  console.log(`Lighthouse ${r.lighthouseVersion}, ${r.configSettings.formFactor}, ${r.environment.hostUserAgent}`);
  for (const [id, c] of Object.entries(r.categories)) {
    const goal = GOALS[id];
    console.log(`${c.title.padEnd(16)} ${c.score.toFixed(2)}   goal ${goal === undefined ? '-' : goal.toFixed(2)}${goal !== undefined && c.score < goal ? '   BELOW' : ''}`);
    for (const ref of c.auditRefs) {
      const a = r.audits[ref.id];
      if (ref.weight > 0 && a.score !== null && a.score < 1) console.log(`    ${a.score.toFixed(2)}  ${a.id}: ${a.title}${a.displayValue ? ` (${a.displayValue})` : ''}`);
    }
  }
} finally {
  await server.close();
  rmSync(scratch, { recursive: true, force: true });
}
