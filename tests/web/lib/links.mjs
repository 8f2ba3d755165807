// Hunt links read and made outside the browser, as the page makes them (deflate-raw, then
// base64url, in the fragment's `hunt=` field), and a script played by the native simulator
// from its own header, as `ghosthunt-sim --script FILE` plays a shared hunt.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { deflateRawSync, inflateRawSync } from 'node:zlib';
import { HuntBot } from './hunt_bot.mjs';
import { requireFile, simBinary } from './site.mjs';

export function scriptOfLink(link) {
  const field = /[#&]hunt=([A-Za-z0-9_-]*)/.exec(link);
  if (!field) throw new Error(`no hunt field in ${link.slice(0, 80)}`);
  return inflateRawSync(Buffer.from(field[1], 'base64url')).toString('utf8');
}

export function fieldOfScript(script) {
  return deflateRawSync(Buffer.from(script, 'utf8'), { level: 9 }).toString('base64url');
}

// A whole hunt played on the phone by the hunt bot through the driver, to the results at rest;
// returns the state there and the link the results screen offers.
export async function playToSharedLink(phone, driver) {
  const bot = new HuntBot(driver);
  await bot.toTitle();
  await bot.startHunt();
  await bot.search();
  await bot.handOver();
  await bot.fight();
  await bot.toResults();
  await phone.step(90); // the prompt at rest: the link is made
  const results = await phone.state();
  await phone.waitUntil(() => Boolean(window.ghTest.sharing.link), undefined, 10000);
  return { results, link: await phone.run(() => window.ghTest.sharing.link) };
}

// The script (header and all) played with nothing else given, then `dump state`.
export function simulateScript(script) {
  requireFile(simBinary, 'build the release preset');
  const dir = mkdtempSync(join(tmpdir(), 'gh-web-test-'));
  try {
    const file = join(dir, 'hunt.sim');
    writeFileSync(file, script.replace(/\n?$/, '\n') + 'dump state\n');
    const out = execFileSync(simBinary, ['--script', file], { maxBuffer: 1 << 28 });
    const dumps = out.toString().split('\n').filter(Boolean).map((l) => JSON.parse(l));
    return dumps.at(-1);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
