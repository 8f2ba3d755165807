// Where the tests find what they need: the built site, the native simulator and the desktop
// build of the same commit, and the haptic table the phone's vibrations come from.

import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from './phone.mjs';
import { serveSite } from './server.mjs';

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const siteDir = process.env.GH_SITE || join(repo, 'build/web/site');
export const nativeBuild = process.env.GH_NATIVE_BUILD || join(repo, 'build/release');
export const simBinary = join(nativeBuild, 'ghosthunt-sim');
export const desktopBinary = join(nativeBuild, 'ghosthunt');

export function requireFile(path, how) {
  if (!existsSync(path)) throw new Error(`${path} is missing: ${how}`);
  return path;
}

// The browser and the site's server for one test file; stop() closes both, also after a failure.
export async function startBrowser() {
  requireFile(join(siteDir, 'index.html'), 'build the site with scripts/build-web.sh');
  const server = await serveSite(siteDir);
  let browser;
  try {
    browser = await launchBrowser();
  } catch (e) {
    await server.close();
    throw e;
  }
  return {
    browser,
    server,
    url: server.url,
    async stop() {
      try { await browser.close(); } finally { await server.close(); }
    },
  };
}

// effect number -> { durationMs, strength }, read from the one table every platform plays
// (an entry names its effect by number or by one of the header's named constants).
export function hapticTable() {
  const text = readFileSync(join(repo, 'src/platform/haptic_patterns.h'), 'utf8');
  const named = new Map();
  for (const m of text.matchAll(/constexpr\s+int\s+(\w+)\s*=\s*(\d+)\s*;/g)) named.set(m[1], Number(m[2]));
  const table = new Map();
  const entry = /\{\s*(?:haptics::)?(\w+)\s*,\s*(\d+)\s*,\s*([\d.]+)\s*,\s*(true|false)\s*,\s*"([^"]*)"\s*\}/g;
  for (const m of text.matchAll(entry)) {
    const effect = /^\d+$/.test(m[1]) ? Number(m[1]) : named.get(m[1]);
    if (effect === undefined) throw new Error(`haptic_patterns.h: no number for ${m[1]}`);
    table.set(effect, { durationMs: Number(m[2]), strength: Number(m[3]), sharp: m[4] === 'true', feel: m[5] });
  }
  if (table.size === 0) throw new Error('no haptic patterns found in src/platform/haptic_patterns.h');
  return table;
}
