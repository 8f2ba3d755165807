// Paints one frame's draw list, as the module packed it (src/app/shared/draw_packing.h), into the
// canvas, which holds the play area and nothing else: every entry in order, but for the room's
// backdrop, which a layer under the canvas shows (backdrop.js) while the canvas stays
// transparent there. The picture is the desktop's: the same art and fonts, placed by the same
// rules.
import { ROOM_WIDTH, ROOM_HEIGHT } from './view.js';
import { cssColour } from './sprites.js';
import { BackdropLayer } from './backdrop.js';

const JOINT_TOLERANCE = 1e-3; // lines meeting this close (play units) are one stroke
const DEG = Math.PI / 180;
const WHITE = 0xffffff;
// How far into the list the backdrop and its static overlays are looked for.
const MAX_LAYERED = 6;
// Where the device is too slow to paint the canvas at full sharpness, it is painted at the
// first of these pixels per play unit below its own that keeps up (the backdrop layer stays
// sharp). Keeping up is measured on the frames themselves: the median time between drawn
// frames, over a second's worth of them, within a tenth over the game's own frame; a device
// falls behind when two such seconds in a row miss it, once it has settled (the first seconds
// of play, and those after a change, when the art is drawn afresh, do not count).
const RASTER_STEPS = [1.5, 1];
const KEPT_UP_MS = (1000 / 30) * 1.1;
const MEASURED_FRAMES = 30;
const SETTLING_FRAMES = 90;
const SLOW_WINDOWS = 2;

// Where the module packs each field of an entry and the kinds' codes, as the module describes
// them: { stride, kinds: { sprite, rect, ... }, fields: { entry: { kind, colour, alpha },
// sprite: { name, frame, x, ... }, ... } }. Read once; the page keeps no copy of its own.
export function drawLayout(m) {
  return JSON.parse(m.UTF8ToString(m._gh_draw_layout()));
}

export class Renderer {
  constructor(canvas, view, sprites, fonts, game) {
    // Transparent where the backdrop layer shows through. Desynchronized: the browser may hand
    // each drawn frame to the screen by its own quick path, past the page's layer tree (in
    // Chromium that takes the canvas's painting off the page's main thread); each frame is
    // drawn whole within one task, so no half-drawn frame can show.
    this.ctx = canvas.getContext('2d', { alpha: true, desynchronized: true });
    this.view = view;
    // The page's backdrop layers; without them every entry is painted here.
    const backdrop = document.getElementById('backdrop'), bars = document.getElementById('bars');
    this.layer = backdrop && bars ? new BackdropLayer(backdrop, bars, view) : null;
    this.sprites = sprites;
    this.fonts = fonts; // font name -> { family, size }
    this.game = game;   // the module (null: only recorded frames are drawn, renderRecorded)
    this.layout = game ? drawLayout(game) : null;
    this.names = [];    // the module's name table, mirrored
    this.nameFonts = [];
    this.colours = new Map();
    this.decoder = new TextDecoder();
    this.metrics = new Map(); // font css -> { ascent, descent }
    this.raster = 0;          // the canvas's pixels per play unit
    this.sizedFor = -1;       // the view version the canvas was sized for
    this.rasterCap = Infinity;
    this.adaptive = false;    // measure the frames and lower the canvas's sharpness if need be
    this.frameTimes = [];     // the last intervals between drawn frames, ms
    this.lastDrawn = null;
    this.settling = 0;        // drawn frames still to pass before the timing counts
    this.slowWindows = 0;     // timed seconds in a row that fell behind
    // Canvas state set only when it changes: each setting is recorded and replayed by the browser.
    this.curAlpha = 1;
    this.curSmooth = true;
  }

  // From now on the drawn frames are timed, and the canvas made plainer while they fall behind.
  measureFrames() {
    this.adaptive = true;
    this.lastDrawn = null;
    this.settling = SETTLING_FRAMES;
  }

  frameDrawn(now) {
    const last = this.lastDrawn;
    this.lastDrawn = now;
    const times = this.frameTimes;
    // Frames that share the main thread with drawing the art afresh say nothing of the device.
    if (last === null || this.sprites.warmPending > 0 || this.settling > 0) {
      times.length = 0;
      if (this.sprites.warmPending === 0 && this.settling > 0) this.settling--;
      return;
    }
    times.push(now - last);
    if (times.length < MEASURED_FRAMES) return;
    const sorted = [...times].sort((a, b) => a - b);
    times.length = 0;
    const median = sorted[sorted.length >> 1];
    this.slowWindows = median <= KEPT_UP_MS ? 0 : this.slowWindows + 1;
    if (this.slowWindows < SLOW_WINDOWS) return;
    this.slowWindows = 0;
    this.settling = SETTLING_FRAMES;
    const next = RASTER_STEPS.find((r) => r < this.raster - 1e-6);
    if (next === undefined) {
      this.adaptive = false; // as plain as it gets: nothing more to try
      return;
    }
    // The art is drawn at the new scale first, between frames, and the canvas changes once it
    // is all there: no frame waits for pictures drawn afresh.
    this.adaptive = false;
    this.sprites.warm(next).then(() => {
      this.rasterCap = next;
      this.adaptive = true;
      console.info('ghosthunt: frames drawn every ' + median.toFixed(1) + ' ms here; the canvas is painted at ' +
                   next + ' pixels a unit from now on');
    });
  }

  colour(bgr) {
    let c = this.colours.get(bgr);
    if (c === undefined) {
      c = cssColour(bgr);
      this.colours.set(bgr, c);
    }
    return c;
  }

  syncNames() {
    const m = this.game;
    const n = m._gh_name_count();
    while (this.names.length < n) {
      const name = m.UTF8ToString(m._gh_name(this.names.length));
      this.names.push(name);
      this.nameFonts.push(this.fontCss(name));
    }
  }

  fontMetrics(css, size) {
    let fm = this.metrics.get(css);
    if (!fm) {
      const c = this.ctx;
      c.font = css;
      const t = c.measureText('Hg');
      // The font's own ascent and descent, as SDL_ttf lays out its lines (DejaVu's figures
      // where the browser does not give them).
      const ascent = t.fontBoundingBoxAscent || size * 0.928;
      const descent = t.fontBoundingBoxDescent || size * 0.236;
      fm = { ascent, descent };
      this.metrics.set(css, fm);
    }
    return fm;
  }

  // Whether the first entry is an opaque picture covering the whole play area.
  startsWithBackdrop(count, d, base, raster = this.raster) {
    const { kinds: K, fields: { entry: E, sprite: S } } = this.layout;
    if (count === 0 || d[base + E.kind] !== K.sprite || d[base + E.alpha] !== 1) return false;
    if (d[base + S.angle] % 360 !== 0 || d[base + S.x] !== 0 || d[base + S.y] !== 0) return false;
    if (d[base + S.xscale] !== 1 || d[base + S.yscale] !== 1) return false;
    const s = this.sprites.resolve(this.names[d[base + S.name]], d[base + S.frame], d[base + E.colour], raster);
    return s !== null && s.opaque && s.ox === 0 && s.oy === 0 && s.w >= ROOM_WIDTH && s.h >= ROOM_HEIGHT;
  }

  // How many leading entries the backdrop layer shows, and the layer's pictures: the filled
  // rectangles under an opaque picture covering the whole play area (none of them shows), that
  // picture, and the pictures drawn whole, upright and untinted at the corner right after it
  // (the room's static overlays); null when the frame does not start with such a picture.
  layered(count, d, base, stride) {
    const { kinds: K, fields: { entry: E, sprite: S, rect: R } } = this.layout;
    let i = 0;
    while (i < count && i < MAX_LAYERED && d[base + i * stride + E.kind] === K.rect && d[base + i * stride + R.filled]) i++;
    const raster = this.view.raster; // the layer is always as sharp as the screen allows
    if (i >= count || !this.startsWithBackdrop(count - i, d, base + i * stride, raster)) return null;
    const pictures = [];
    for (; i < count && pictures.length < MAX_LAYERED; i++) {
      const o = base + i * stride;
      if (d[o + E.kind] !== K.sprite || d[o + E.colour] !== WHITE || d[o + E.alpha] !== 1) break;
      if (d[o + S.x] !== 0 || d[o + S.y] !== 0 || d[o + S.xscale] !== 1 || d[o + S.yscale] !== 1) break;
      if (d[o + S.angle] % 360 !== 0) break;
      const name = this.names[d[o + S.name]];
      const s = this.sprites.resolve(name, d[o + S.frame], WHITE, raster);
      if (!s || !s.atScale) break;
      pictures.push({ key: name + '#' + d[o + S.frame], s });
    }
    return { skip: i, pictures };
  }

  // The sprite frames the last frame drew, as [name, frame] pairs.
  spriteFrames() {
    const m = this.game;
    const count = m._gh_draw_pack();
    this.syncNames();
    const { stride, kinds: K, fields: { entry: E, sprite: S } } = this.layout;
    const d = m.HEAPF64;
    const base = m._gh_draw_entries() >> 3;
    const frames = new Map();
    for (let i = 0; i < count; i++) {
      const o = base + i * stride;
      if (d[o + E.kind] !== K.sprite) continue;
      const name = this.names[d[o + S.name]];
      frames.set(name + '#' + d[o + S.frame], [name, d[o + S.frame]]);
    }
    return [...frames.values()];
  }

  render() {
    const m = this.game;
    const v = this.view;
    const c = this.ctx;
    if (this.adaptive) this.frameDrawn(performance.now());
    this.fitCanvas();
    this.sprites.setRaster(this.raster, v.raster);
    const count = m._gh_draw_pack();
    this.syncNames();
    const { stride, kinds: K, fields: { entry: E, sprite: S, rect: R, circle: C, line: L, text: T } } = this.layout;
    const d = m.HEAPF64;
    const base = m._gh_draw_entries() >> 3;
    const textBase = m._gh_draw_texts();
    const heap = m.HEAPU8;

    const r = this.raster;
    this.beginFrame();
    let first = 0;
    const layered = this.layer ? this.layered(count, d, base, stride) : null;
    if (layered) {
      this.layer.show(layered.pictures.map((p) => p.key).join(' '), layered.pictures);
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.clearRect(0, 0, c.canvas.width, c.canvas.height);
      c.setTransform(r, 0, 0, r, 0, 0);
      first = layered.skip;
    } else {
      if (this.layer) this.layer.clear();
      if (!this.startsWithBackdrop(count, d, base)) {
        c.fillStyle = '#000';
        c.fillRect(0, 0, ROOM_WIDTH, ROOM_HEIGHT);
      }
    }
    const pixel = 1 / r; // one output pixel in play units

    // A run of joined lines of one style is stroked as one path, so its joints are round and
    // blended once.
    let pathOpen = false, lastX = 0, lastY = 0, pathStyle = '';
    const setAlpha = (a) => this.setAlpha(a);
    const endPath = () => {
      if (pathOpen) c.stroke();
      pathOpen = false;
    };

    for (let i = first; i < count; i++) {
      const o = base + i * stride;
      const kind = d[o + E.kind];
      const bgr = d[o + E.colour];
      const alpha = Math.min(Math.max(d[o + E.alpha], 0), 1);
      if (kind !== K.line) endPath();
      switch (kind) {
        case K.sprite:
          this.paintSprite(this.names[d[o + S.name]], d[o + S.frame], bgr, alpha,
                           d[o + S.x], d[o + S.y], d[o + S.xscale], d[o + S.yscale], d[o + S.angle]);
          break;
        case K.rect:
          this.paintRect(bgr, alpha, d[o + R.x1], d[o + R.y1], d[o + R.x2], d[o + R.y2], d[o + R.filled]);
          break;
        case K.circle: {
          setAlpha(alpha);
          c.strokeStyle = this.colour(bgr);
          c.lineWidth = Math.max(1, pixel);
          c.beginPath();
          c.arc(d[o + C.x], d[o + C.y], Math.max(0, d[o + C.radius]), 0, 2 * Math.PI);
          c.stroke();
          break;
        }
        case K.line: {
          const x1 = d[o + L.x1], y1 = d[o + L.y1], x2 = d[o + L.x2], y2 = d[o + L.y2];
          const width = Math.max(d[o + L.width], pixel);
          const style = bgr + '/' + alpha + '/' + width;
          const joined = pathOpen && Math.abs(x1 - lastX) < JOINT_TOLERANCE && Math.abs(y1 - lastY) < JOINT_TOLERANCE;
          if (joined && style === pathStyle) {
            c.lineTo(x2, y2);
          } else {
            endPath();
            setAlpha(alpha);
            c.strokeStyle = this.colour(bgr);
            c.lineWidth = width;
            c.lineJoin = 'round';
            c.lineCap = 'butt';
            if (joined) {
              // A change of style at a joint: a disc covers it, as the desktop draws it.
              c.fillStyle = c.strokeStyle;
              c.beginPath();
              c.arc(x1, y1, width / 2, 0, 2 * Math.PI);
              c.fill();
            }
            c.beginPath();
            c.moveTo(x1, y1);
            c.lineTo(x2, y2);
            pathOpen = true;
            pathStyle = style;
          }
          lastX = x2;
          lastY = y2;
          break;
        }
        case K.text: {
          const fontIndex = d[o + T.font];
          const off = d[o + T.offset], len = d[o + T.length];
          const text = this.decoder.decode(heap.subarray(textBase + off, textBase + off + len));
          this.paintText(text, d[o + T.x], d[o + T.y], this.names[fontIndex], this.nameFonts[fontIndex], bgr, alpha);
          break;
        }
        default:
          break;
      }
    }
    endPath();
    this.setAlpha(1);
  }

  // The canvas ready for a frame's entries, in play units (the canvas holds the play area alone,
  // the page letterboxing it, so its edges clip).
  beginFrame() {
    const c = this.ctx, r = this.raster;
    c.setTransform(r, 0, 0, r, 0, 0);
    c.globalAlpha = this.curAlpha = 1;
    c.globalCompositeOperation = 'source-over';
    this.curSmooth = c.imageSmoothingEnabled;
  }

  setAlpha(a) {
    if (a !== this.curAlpha) this.ctx.globalAlpha = this.curAlpha = a;
  }

  paintSprite(name, frame, bgr, alpha, x, y, xs, ys, angle) {
    const s = this.sprites.resolve(name, frame, bgr);
    if (!s) return;
    const c = this.ctx, r = this.raster;
    this.setAlpha(alpha);
    if (xs === 1 && ys === 1 && angle % 360 === 0 && s.atScale) {
      // Upright at its own size: copied pixel for pixel onto whole pixels (at most half a pixel
      // from where a filtered draw would put it), much the cheapest draw there is.
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.drawImage(s.canvas, Math.round(r * (x - s.ox)), Math.round(r * (y - s.oy)));
      c.setTransform(r, 0, 0, r, 0, 0);
      return;
    }
    const a = -angle * DEG; // the game turns counter-clockwise on screen
    const cos = Math.cos(a), sin = Math.sin(a);
    if (s.smooth !== this.curSmooth) c.imageSmoothingEnabled = this.curSmooth = s.smooth;
    c.setTransform(r * cos * xs, r * sin * xs, -r * sin * ys, r * cos * ys, r * x, r * y);
    c.drawImage(s.canvas, -s.ox, -s.oy, s.w, s.h);
    c.setTransform(r, 0, 0, r, 0, 0);
  }

  paintRect(bgr, alpha, x1, y1, x2, y2, filled) {
    const c = this.ctx;
    const l = Math.min(x1, x2), rr = Math.max(x1, x2);
    const t = Math.min(y1, y2), b = Math.max(y1, y2);
    this.setAlpha(alpha);
    c.fillStyle = this.colour(bgr);
    if (filled) {
      c.fillRect(l, t, rr - l, b - t);
      return;
    }
    // An outline one unit wide inside the edges (never thinner than a pixel), in four pieces
    // that do not overlap.
    const w = Math.min(Math.max(1, 1 / this.raster), (rr - l) / 2, (b - t) / 2);
    c.fillRect(l, t, rr - l, w);
    c.fillRect(l, b - w, rr - l, w);
    c.fillRect(l, t + w, w, b - t - 2 * w);
    c.fillRect(rr - w, t + w, w, b - t - 2 * w);
  }

  // Text in a font the game names (css: its CSS font, as fontCss gives it).
  paintText(text, x, y, fontName, css, bgr, alpha) {
    const c = this.ctx;
    const f = this.fonts[fontName];
    const fm = this.fontMetrics(css, f ? f.size : 16);
    const lines = text.split('\n');
    // Each line centred by itself; the block of lines centred on the point.
    const skip = fm.ascent + fm.descent;
    let top = y - (lines.length * skip) / 2;
    this.setAlpha(alpha);
    c.fillStyle = this.colour(bgr);
    c.font = css;
    c.textAlign = 'center';
    c.textBaseline = 'alphabetic';
    for (const line of lines) {
      if (line) c.fillText(line, x, top + fm.ascent);
      top += skip;
    }
  }

  fontCss(name) {
    const f = this.fonts[name];
    return f ? '' + f.size + 'px "' + f.family + '"' : '16px sans-serif';
  }

  // A frame the build recorded (the game's own draw list, as the simulator dumps it) drawn
  // without the module: the title's first frame, while the code is still on its way. Only
  // pictures, filled or outlined rectangles and text, on black; false (nothing drawn) for a
  // frame with anything else, or whose pictures are not all in.
  renderRecorded(ops) {
    const known = { sprite: true, rect: true, text: true };
    if (!ops.every((e) => known[e.op])) return false;
    this.fitCanvas();
    this.sprites.setRaster(this.raster, this.view.raster);
    if (!ops.every((e) => e.op !== 'sprite' || this.sprites.resolve(e.sprite, e.frame, e.colour) !== null)) return false;
    if (this.layer) this.layer.clear();
    this.beginFrame();
    const c = this.ctx;
    c.fillStyle = '#000';
    c.fillRect(0, 0, ROOM_WIDTH, ROOM_HEIGHT);
    for (const e of ops) {
      const alpha = Math.min(Math.max(e.alpha, 0), 1);
      if (e.op === 'sprite') this.paintSprite(e.sprite, e.frame, e.colour, alpha, e.x, e.y, e.xscale, e.yscale, e.angle);
      else if (e.op === 'rect') this.paintRect(e.colour, alpha, e.x1, e.y1, e.x2, e.y2, e.filled);
      else this.paintText(e.text, e.x, e.y, e.font, this.fontCss(e.font), e.colour, alpha);
    }
    this.setAlpha(1);
    return true;
  }

  // The canvas's backing store: the play area at the view's scale, or the measured cap's.
  fitCanvas() {
    const v = this.view;
    const raster = Math.min(v.raster, this.rasterCap);
    if (raster === this.raster && this.sizedFor === v.version) return;
    this.raster = raster;
    this.sizedFor = v.version;
    const canvas = this.ctx.canvas;
    const w = Math.round(ROOM_WIDTH * raster), h = Math.round(ROOM_HEIGHT * raster);
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }
}
