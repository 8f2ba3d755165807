// The game's tilt-to-target table (src/game/steering) seen from the phone's side: which tilt,
// in hundredths of g, puts the cursor's target on a screen point, and which orientation
// angles (as a phone's deviceorientation event reports them) give that tilt.

import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// The table is the game's own, asked of the site's wasm (the module the page runs), so the
// tests never steer by a copy. The wasm is instantiated bare: the table calls nothing of the
// page's, so every import the loader would give throws if it is ever called.
const siteDir = process.env.GH_SITE ||
  join(resolve(dirname(fileURLToPath(import.meta.url)), '../../..'), 'build/web/site');

function gameTable() {
  let loader, wasm;
  try {
    loader = readFileSync(join(siteDir, 'ghosthunt.js'), 'utf8');
    wasm = readFileSync(join(siteDir, 'ghosthunt.wasm'));
  } catch (e) {
    throw new Error(`the site's wasm is missing in ${siteDir} (build the site with scripts/build-web.sh): ${e.message}`);
  }
  const module = new WebAssembly.Module(wasm);
  const imports = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    if (kind !== 'function') throw new Error(`the wasm imports a ${kind} (${from}.${name}): the tilt table cannot load it bare`);
    (imports[from] ??= {})[name] = () => {
      throw new Error(`the tilt table called the page (${from}.${name})`);
    };
  }
  const { exports } = new WebAssembly.Instance(module, imports);
  // The loader names the minified export behind each C function.
  const call = (name) => {
    const minified = new RegExp(`Module\\["_${name}"\\]=Module\\["asm"\\]\\["(\\w+)"\\]`).exec(loader)?.[1];
    if (!minified || typeof exports[minified] !== 'function') throw new Error(`the wasm has no ${name}`);
    return exports[minified];
  };
  return { hundredths: call('gh_tilt_hundredths'), targetX: call('gh_tilt_target_x'), targetY: call('gh_tilt_target_y') };
}
const table = gameTable();

// The target's x for an x tilt and its y for a z tilt, both in hundredths of g.
export function targetX(tx) {
  return table.targetX(tx);
}
export function targetY(tz) {
  return table.targetY(tz);
}

// A tilt reading reduced to hundredths as the game reduces it.
export function hundredths(tilt) {
  return table.hundredths(tilt);
}

// The tilt (in hundredths, on the unmirrored side: tz 40..90) whose target is nearest (x, y).
export function tiltToward(x, y) {
  let best = null;
  for (let tx = -25; tx <= 26; tx++) {
    const d = Math.abs(targetX(tx) - x);
    if (!best || d < best.d) best = { tx, d };
  }
  let bestZ = null;
  for (let tz = 40; tz <= 90; tz++) {
    const d = Math.abs(targetY(tz) - y);
    if (!bestZ || d < bestZ.d) bestZ = { tz, d };
  }
  return { tx: best.tx, tz: bestZ.tz };
}

const rad = (deg) => (deg * Math.PI) / 180;

// Gravity along the device's x and z axes, in g, for orientation angles in degrees: lying flat
// face up gives x 0, z 1; upright in portrait z 0; the right edge down makes x negative.
export function gravityOf(beta, gamma) {
  return { x: -Math.cos(rad(beta)) * Math.sin(rad(gamma)), z: Math.cos(rad(beta)) * Math.cos(rad(gamma)) };
}

// Orientation angles, on Chromium's 0.1 degree grid, whose gravity reads as (tx, tz) hundredths
// with the widest margin from the rounding edges, so that the page's own arithmetic cannot
// land on the other side of an edge.
export function anglesFor(tx, tz) {
  const x = tx / 100, z = tz / 100;
  const beta0 = (Math.acos(Math.min(1, Math.hypot(x, z))) * 180) / Math.PI;
  const gamma0 = (Math.atan2(-x, z) * 180) / Math.PI;
  let best = null;
  for (let db = -8; db <= 8; db++) {
    for (let dg = -8; dg <= 8; dg++) {
      const beta = Math.round(beta0 * 10 + db) / 10;
      const gamma = Math.round(gamma0 * 10 + dg) / 10;
      const g = gravityOf(beta, gamma);
      if (hundredths(g.x) !== tx || hundredths(g.z) !== tz) continue;
      const margin = Math.min(0.005 - Math.abs(g.x - x), 0.005 - Math.abs(g.z - z));
      if (!best || margin > best.margin) best = { beta, gamma, margin };
    }
  }
  if (!best) throw new Error(`no orientation on the 0.1 degree grid reads as tilt ${tx} ${tz}`);
  return { alpha: 0, beta: best.beta, gamma: best.gamma };
}
