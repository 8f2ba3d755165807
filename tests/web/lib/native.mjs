// The native builds of the same commit, given a script the page played: the simulator's answers
// and the desktop's offscreen picture of its last frame.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { decodePng } from './png.mjs';
import { desktopBinary, repo, requireFile, simBinary } from './site.mjs';

function scratch(fn) {
  const dir = mkdtempSync(join(tmpdir(), 'gh-web-test-'));
  try { return fn(dir); } finally { rmSync(dir, { recursive: true, force: true }); }
}

// Plays the script in ghosthunt-sim and returns its dumps (one parsed object per `dump` line)
// and the records file it left, if any.
export function simulate(seed, script, { records = null } = {}) {
  requireFile(simBinary, 'build the release preset');
  return scratch((dir) => {
    const recordsFile = join(dir, 'recordes.ini');
    if (records != null) writeFileSync(recordsFile, records);
    const out = execFileSync(simBinary, ['--seed', String(seed), '--records', recordsFile], { input: script, maxBuffer: 1 << 28 });
    const dumps = out.toString().split('\n').filter(Boolean).map((l) => JSON.parse(l));
    return { dumps, records: existsSync(recordsFile) ? readFileSync(recordsFile, 'utf8') : null };
  });
}

// The desktop build's offscreen screenshot (480x800) of the script's last frame.
export function desktopScreenshot(seed, script, { records = null } = {}) {
  requireFile(desktopBinary, 'build the release preset');
  return scratch((dir) => {
    const scriptFile = join(dir, 'play.sim');
    const png = join(dir, 'shot.png');
    const recordsFile = join(dir, 'recordes.ini');
    writeFileSync(scriptFile, script);
    if (records != null) writeFileSync(recordsFile, records);
    execFileSync(desktopBinary, ['--seed', String(seed), '--records', recordsFile, '--script', scriptFile, '--screenshot', png],
      { cwd: repo, stdio: ['ignore', 'ignore', 'inherit'] });
    return decodePng(readFileSync(png));
  });
}
