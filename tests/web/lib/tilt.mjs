// The game's tilt-to-target table (src/game/steering) seen from the phone's side: which tilt,
// in hundredths of g, puts the cursor's target on a screen point, and which orientation
// angles (as a phone's deviceorientation event reports them) give that tilt.

export function targetX(tx) {
  if (tx >= 26) return 40;
  if (tx >= 1) return 40 + 4 * (51 - 2 * tx);
  if (tx === 0) return 240;
  if (tx >= -24) return 40 + 4 * (50 - 2 * tx);
  return 440;
}

export function targetY(tz) {
  let row;
  if (tz >= 90) row = 0;
  else if (tz >= 40) row = 179 - 2 * tz;
  else if (tz >= 0) row = 100;
  else if (tz >= -40) row = 0;
  else if (tz >= -90) row = -2 * tz - 81;
  else row = 100;
  return 125 + 4 * row;
}

// The tilt readings are reduced to hundredths by two-digit decimal formatting, as the game does.
export function hundredths(tilt) {
  return Math.round(Number(tilt.toFixed(2)) * 100);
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
