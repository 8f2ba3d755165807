// The system's Chromium and the switches that keep it quiet on this network (no background
// fetches, updates, sync or QUIC): for the browser tests and the page audit alike. No packages
// here, so the audit (bench/web) can use it with its own.

import { existsSync } from 'node:fs';
import { delimiter, join } from 'node:path';

export function chromiumPath() {
  if (process.env.GH_CHROMIUM) return process.env.GH_CHROMIUM;
  if (existsSync('/usr/bin/chromium')) return '/usr/bin/chromium';
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error('no Chromium found: set GH_CHROMIUM or install the chromium package');
}

export const QUIET_SWITCHES = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--disable-quic'];
