// What each screen of a hunt must show, checked on its pixels: not blank, and the game's own
// colours in the places the game draws them. Pictures are {width, height, data} of the play
// area at any size; regions are given in game units.

import { meanDifference, region } from './png.mjs';

export function countPixels(img, test, [x1, y1, x2, y2] = [0, 0, 480, 800]) {
  const sx = img.width / 480, sy = img.height / 800;
  let n = 0;
  for (let y = Math.round(y1 * sy); y < Math.round(y2 * sy); y++) {
    for (let x = Math.round(x1 * sx); x < Math.round(x2 * sx); x++) {
      const i = (y * img.width + x) * 4;
      if (test([img.data[i], img.data[i + 1], img.data[i + 2]])) n++;
    }
  }
  return n / (sx * sy);
}

export function crop(img, x1, y1, x2, y2) {
  const sx = img.width / 480, sy = img.height / 800;
  const l = Math.round(x1 * sx), t = Math.round(y1 * sy), w = Math.round(x2 * sx) - l, h = Math.round(y2 * sy) - t;
  const data = Buffer.alloc(w * h * 4);
  for (let y = 0; y < h; y++) img.data.copy(data, y * w * 4, ((t + y) * img.width + l) * 4, ((t + y) * img.width + l + w) * 4);
  return { width: w, height: h, data };
}

const red = ([r, g, b]) => r > 170 && g < 90 && b < 90;
const amber = ([r, g, b]) => r > 200 && g > 100 && g < 220 && b < 100;
const ghostGreen = ([r, g, b]) => g > 170 && r < 200 && g > r + 40 && g > b;
const lightRed = ([r, g, b]) => r > 200 && g < 110 && b < 110;

// name -> list of [what, check(picture) -> true | string describing what was seen]
export const screenChecks = {
  title: [
    ['the title letters are orange', (p) => { const m = region(p, 90, 330, 390, 460).mean; return m[0] > m[2] + 40 || `mean ${m.map(Math.round)}`; }],
    ['the strip under the buttons is dark', (p) => { const r = region(p, 0, 782, 480, 800); return r.lumMax < 80 || `brightest ${r.lumMax}`; }],
    ['the captured and record text is white', (p) => region(p, 110, 620, 370, 672).lumMax > 230],
    ['the corners are night black', (p) => { const r = region(p, 0, 0, 40, 40); return r.lumMax < 60 || `brightest ${r.lumMax}`; }],
  ],
  'hunt start': [
    ['the tip shows its amber word', (p) => { const n = countPixels(p, amber, [70, 290, 125, 325]); return n > 80 || `${n} amber pixels`; }],
    ['the cursor is white at the centre', (p) => region(p, 210, 370, 270, 430).lumMax > 230],
  ],
  search: [
    ['the hunt clock shows white figures', (p) => region(p, 10, 765, 110, 795).lumMax > 230],
    ['the located banner has amber text', (p) => { const n = countPixels(p, amber, [100, 285, 380, 325]); return n > 300 || `${n} amber pixels`; }],
  ],
  blaster: [
    ['the stream shows red', (p) => { const n = countPixels(p, red); return n > 150 || `${n} red pixels`; }],
    ['the energy gauge is green', (p) => { const m = region(p, 452, 300, 468, 525).mean; return m[1] > m[0] + 20 || `mean ${m.map(Math.round)}`; }],
  ],
  fight: [
    ['the stream shows red', (p) => { const n = countPixels(p, red); return n > 150 || `${n} red pixels`; }],
    ['the heat gauge is signed with its flame', (p) => { const n = countPixels(p, amber, [6, 534, 34, 564]); return n > 40 || `${n} amber pixels`; }],
    ['the energy gauge with the ghost\'s face', (p) => { const n = countPixels(p, ghostGreen, [446, 534, 474, 564]); return n > 150 || `${n} green pixels`; }],
    ['the energy gauge is green', (p) => { const m = region(p, 452, 300, 468, 525).mean; return m[1] > m[0] + 20 || `mean ${m.map(Math.round)}`; }],
    ['the hunt clock shows white figures', (p) => region(p, 10, 765, 110, 795).lumMax > 230],
  ],
  trap: [
    ['the trap status lights run red', (p) => { const n = countPixels(p, lightRed, [70, 135, 410, 180]); return n > 300 || `${n} red pixels`; }],
    ['the trap glows white', (p) => region(p, 190, 600, 290, 680).lumMax > 240],
  ],
  results: [
    ['the trap status lights are lit', (p) => { const n = countPixels(p, amber, [70, 130, 410, 175]); return n > 300 || `${n} lit pixels`; }],
    ['the results figures are white', (p) => region(p, 150, 280, 330, 420).lumMax > 240],
    ['the prompt is white', (p) => region(p, 120, 685, 360, 715).lumMax > 240],
  ],
};

// Failures as text, empty when every check holds.
export function checkScreen(name, picture) {
  const failures = [];
  const all = region(picture, 0, 0, 480, 800);
  if (!(all.colours > 64 && all.lumMax - all.lumMin > 150)) failures.push(`${name}: blank (${all.colours} colours)`);
  for (const [what, check] of screenChecks[name] || []) {
    const ok = check(picture);
    if (ok !== true) failures.push(`${name}: ${what}${typeof ok === 'string' ? ` (${ok})` : ''}`);
  }
  return failures;
}

// The title after a hunt: the same art, another captured and record text.
export function checkTitleAgain(before, again) {
  const failures = [];
  const art = meanDifference(crop(before, 0, 0, 480, 600), crop(again, 0, 0, 480, 600));
  if (!(art < 0.01)) failures.push(`the title art changed (${(art * 100).toFixed(2)} %)`);
  const text = meanDifference(crop(before, 100, 620, 380, 672), crop(again, 100, 620, 380, 672));
  if (!(text > 0.002)) failures.push('the captured and record text is unchanged');
  return failures;
}
