// The browser tests steer by the game's tilt-to-target table as the site's wasm answers it
// (lib/tilt.mjs); this holds that to the native game: every tilt the tests can send puts the
// native simulator's cursor where the wasm's table says. And every such tilt has orientation
// angles on Chromium's 0.1 degree grid that read back as exactly that tilt.

import assert from 'node:assert/strict';
import { it } from 'node:test';
import { simulate } from './lib/native.mjs';
import { anglesFor, gravityOf, hundredths, targetX, targetY } from './lib/tilt.mjs';

const tilts = [];
// The unmirrored side (tz of 0 and above), the one a phone held up in portrait gives.
for (let tx = -30; tx <= 30; tx += 1) for (let tz = 0; tz <= 100; tz += 1) tilts.push([tx, tz]);

it('the wasm\'s tilt table is the native game\'s', () => {
  // From a far corner each time, so that the cursor snaps onto the target on both axes.
  const lines = ['frames 3', 'press 240 540', 'frames 1', 'release', 'frames 1'];
  for (const [tx, tz] of tilts) {
    const farX = targetX(tx) < 240 ? -0.25 : 0.26;
    const farZ = targetY(tz) < 325 ? 0.40 : 0.90;
    lines.push(`tilt ${farX} ${farZ}`, 'frames 1', `tilt ${(tx / 100).toFixed(2)} ${(tz / 100).toFixed(2)}`, 'frames 1', 'dump state');
  }
  const { dumps } = simulate(1, lines.join('\n') + '\n');
  const wrong = [];
  tilts.forEach(([tx, tz], i) => {
    const c = dumps[i].entities.find((e) => e.kind === 'pkecursor');
    if (c.x !== targetX(tx) || c.y !== targetY(tz)) wrong.push(`tilt ${tx} ${tz}: cursor ${c.x},${c.y}, table ${targetX(tx)},${targetY(tz)}`);
  });
  assert.deepEqual(wrong, []);
});

it('every steering tilt has orientation angles on a 0.1 degree grid', () => {
  for (let tx = -25; tx <= 26; tx++) {
    for (let tz = 40; tz <= 90; tz++) {
      const a = anglesFor(tx, tz);
      assert.equal(Math.round(a.beta * 10), a.beta * 10);
      const g = gravityOf(a.beta, a.gamma);
      assert.deepEqual([hundredths(g.x), hundredths(g.z)], [tx, tz]);
    }
  }
});
