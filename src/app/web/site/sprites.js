// The sprite art: every frame's SVG decoded once, then drawn once into its own canvas at the
// scale it is shown at (again only if the scale changes), and tinted copies made on demand and
// kept, since the game tints a few pictures in a few colours. Each drawn frame keeps only its
// visible part (a transparent pixel still costs its share of every draw), which the build found
// (assets.json: each frame's box in play units and whether it is opaque), and knows where that
// part sits in the whole picture. The title's first pictures share one file (a sheet, each frame
// in its own place there: assets.json 'at'), which is read once for all of them.

const UNKNOWN_SIZE = 32; // a name the manifest lacks shows as checks of this size, centred
const MAX_TINTED = 256;   // tinted copies kept before the cache starts afresh

function loadImage(url) {
  return new Promise((resolve) => {
    const img = new Image();
    img.decoding = 'async';
    img.onload = () => resolve(img);
    img.onerror = () => {
      console.warn('ghosthunt: cannot load ' + url);
      resolve(null);
    };
    img.src = url;
  });
}

function makeCanvas(w, h) {
  const c = document.createElement('canvas');
  c.width = Math.max(1, w);
  c.height = Math.max(1, h);
  return c;
}

// Where a frame's visible part lies at a given scale, in pixels of its full-size canvas (w x h):
// the build's box (play units, already a little wider than what shows) rounded outwards, one
// transparent pixel more on each side where the canvas has one, so that filtered drawing samples
// the same edges. The whole canvas where the build gave no box.
export function pixelBox(box, s, w, h) {
  if (!box) return { x: 0, y: 0, w, h, opaque: false };
  const kx = w / s.width, ky = h / s.height; // pixels per play unit
  const x0 = Math.max(0, Math.floor(box[0] * kx) - 1), y0 = Math.max(0, Math.floor(box[1] * ky) - 1);
  const x1 = Math.min(w, Math.ceil((box[0] + box[2]) * kx) + 1), y1 = Math.min(h, Math.ceil((box[1] + box[3]) * ky) + 1);
  if (x1 <= x0 || y1 <= y0) return { x: 0, y: 0, w: 1, h: 1, opaque: false };
  return { x: x0, y: y0, w: x1 - x0, h: y1 - y0, opaque: Boolean(box[4]) };
}

// Draws frame k of sprite s at (x, y), w x h pixels: its file's whole picture, or its own place in
// a sheet of pictures (exactly as its own file would draw).
export function drawFrame(ctx, img, s, k, x, y, w, h) {
  const at = s.at ? s.at[k] : null;
  if (at) ctx.drawImage(img, at[0], at[1], s.width, s.height, x, y, w, h);
  else ctx.drawImage(img, x, y, w, h);
}

export function cssColour(bgr) {
  return 'rgb(' + (bgr & 0xff) + ',' + ((bgr >> 8) & 0xff) + ',' + ((bgr >> 16) & 0xff) + ')';
}

export class SpriteBank {
  constructor(assets, base) {
    this.base = base;
    this.info = new Map(); // name -> { frames, width, height, originX, originY, images, rasters }
    this.addSprites(assets.sprites);
    this.raster = 0;
    this.warming = false;
    this.warmPending = 0; // frames still to draw at a scale being warmed (they take the main thread)
    this.preparing = 0;   // a scale being drawn ahead of a change to it
    this.tinted = new Map();
    this.placeholder = null;
    this.warned = new Set();
    this.files = new Map(); // file -> its picture's promise (frames in one sheet share it)
    // The title's own pictures (the build lists the frames it draws) are asked for at once, while
    // the code and the fonts are still on their way; the rest wait until the title shows.
    if (Array.isArray(assets.firstFrame)) this.load(assets.firstFrame);
  }

  // More sprites (assets.json's whole list, after the title's own): those known already stay
  // as they are, pictures and all.
  addSprites(sprites) {
    for (const [name, s] of Object.entries(sprites)) {
      if (!this.info.has(name)) this.info.set(name, { ...s, images: [], rasters: new Map() });
    }
  }

  // The [sprite, frame] pairs an item stands for: every frame of a sprite name, or one frame of a
  // [name, frame] pair (as the game numbers them, wrapping round).
  framesOf(item) {
    const [name, frame] = Array.isArray(item) ? item : [item, null];
    const s = this.info.get(name);
    if (!s) return [];
    const n = s.files.length;
    return frame === null ? s.files.map((_, k) => [s, k]) : [[s, ((frame % n) + n) % n]];
  }

  // Loads the pictures of the sprites named (every frame of each), or of [name, frame] pairs (that
  // frame alone), or every picture without a list; resolves once they are in.
  load(items) {
    const pending = [];
    for (const item of items || [...this.info.keys()]) {
      for (const [s, k] of this.framesOf(item)) {
        if (!s.loading) s.loading = [];
        if (!s.loading[k]) {
          const file = this.base + s.files[k];
          if (!this.files.has(file)) this.files.set(file, loadImage(file));
          s.loading[k] = this.files.get(file).then((img) => {
            s.images[k] = img; // null: the picture could not be loaded
          });
        }
        pending.push(s.loading[k]);
      }
    }
    return Promise.all(pending);
  }

  // Draws the frames given as load() takes them at the current scale once their pictures are in:
  // the title's, while the game's code is still being compiled, so its first frame only copies
  // them.
  async drawAhead(items) {
    await this.load(items);
    for (const item of items) {
      for (const [s, k] of this.framesOf(item)) {
        const f = this.frameRaster(s, k);
        // A canvas keeps its drawing calls until its pixels are needed: one pixel read makes the
        // browser draw the picture now, not in the first frame that copies it.
        if (f) f.canvas.getContext('2d').getImageData(0, 0, 1, 1);
      }
    }
  }

  // Loads every picture a few sprites at a time, a frame apart, so the title keeps showing
  // smoothly while the rest of the art comes in.
  async loadGradually(batch = 8) {
    const names = [...this.info.keys()];
    for (let i = 0; i < names.length; i += batch) {
      await this.load(names.slice(i, i + batch));
      await new Promise((resolve) => requestAnimationFrame(() => resolve()));
    }
  }

  // Draws every frame at the given pixels per play unit (after a change of scale). Frames drawn
  // at other scales are let go, but for those at `keep` (the backdrop layer's).
  setRaster(raster, keep = raster) {
    if (raster === this.raster) return;
    this.raster = raster;
    this.tinted.clear();
    for (const s of this.info.values()) {
      for (const r of [...s.rasters.keys()]) if (r !== raster && r !== keep) s.rasters.delete(r);
    }
    this.placeholder = null;
    if (this.warming) this.warm();
  }

  // A frame drawn at a scale: { canvas, ox, oy, w, h, opaque } in play units, the canvas
  // holding its visible part; null when its picture could not be loaded.
  frameRaster(s, k, raster = this.raster) {
    let list = s.rasters.get(raster);
    if (!list) s.rasters.set(raster, (list = []));
    let f = list[k];
    if (f !== undefined) return f;
    const img = s.images[k];
    if (img === undefined) return undefined; // still on its way: nothing drawn yet
    if (!img) {
      f = null;
    } else {
      // The picture fills the manifest's size, whatever size its own file gives; only its
      // visible part is drawn, into a canvas of its own (without an alpha channel when opaque,
      // so the browser knows it covers what lies under it).
      const fw = Math.ceil(s.width * raster), fh = Math.ceil(s.height * raster);
      const box = pixelBox(s.boxes ? s.boxes[k] : null, s, fw, fh);
      const canvas = makeCanvas(box.w, box.h);
      drawFrame(canvas.getContext('2d', { alpha: !box.opaque }), img, s, k, -box.x, -box.y, fw, fh);
      const kx = s.width / fw, ky = s.height / fh; // play units per pixel
      f = { canvas, ox: s.originX - box.x * kx, oy: s.originY - box.y * ky, w: box.w * kx, h: box.h * ky,
            opaque: box.opaque };
    }
    list[k] = f;
    return f;
  }

  // Draws every frame not drawn yet at a scale (the current one unless given), a few at a time
  // between the game's frames, so no picture's first appearance mid-hunt costs a frame; resolves
  // once all are drawn, or when the scale it drew for is no longer wanted.
  warm(raster = this.raster) {
    if (raster === this.raster) this.warming = true;
    const pending = [];
    const ahead = raster !== this.raster;
    for (const s of this.info.values())
      for (let k = 0; k < s.frames; k++) {
        // Drawn ahead of a change of the game canvas's scale: not the rooms' opaque pictures,
        // which the backdrop layer shows at its own scale.
        if (ahead && s.boxes && s.boxes[k] && s.boxes[k][4]) continue;
        pending.push([s, k]);
      }
    const wanted = () => raster === this.raster || raster === this.preparing;
    if (ahead) this.preparing = raster;
    this.warmPending = pending.length;
    return new Promise((resolve) => {
      const next = () => {
        if (!wanted()) return resolve(); // a new scale: the frames are drawn afresh on use
        const until = performance.now() + 8;
        while (pending.length && performance.now() < until) {
          const [s, k] = pending[0];
          if (s.images[k] === undefined) break; // not loaded yet: try again later
          pending.shift();
          this.frameRaster(s, k, raster);
        }
        this.warmPending = pending.length;
        if (pending.length) setTimeout(next, 16);
        else resolve();
      };
      setTimeout(next, 16);
    });
  }

  placeholderCanvas() {
    if (!this.placeholder) {
      const c = makeCanvas(4, 4);
      const g = c.getContext('2d');
      for (let y = 0; y < 4; y++)
        for (let x = 0; x < 4; x++) {
          g.fillStyle = (x + y) % 2 ? 'rgba(255,0,255,0.78)' : 'rgba(0,0,0,0.78)';
          g.fillRect(x, y, 1, 1);
        }
      this.placeholder = c;
    }
    return this.placeholder;
  }

  // What to draw for a sprite name and frame: { canvas, w, h, ox, oy, smooth, opaque, atScale },
  // or null while its picture is still loading. atScale: the canvas holds the picture at the
  // scale asked for (the current one unless given), one pixel per output pixel when drawn
  // upright at its own size.
  resolve(name, frame, tint, raster = this.raster) {
    const s = this.info.get(name);
    if (!s) {
      if (!this.warned.has(name)) {
        this.warned.add(name);
        console.warn("ghosthunt: the game draws sprite '" + name + "', which the manifest does not list");
      }
      return { canvas: this.placeholderCanvas(), w: UNKNOWN_SIZE, h: UNKNOWN_SIZE,
               ox: UNKNOWN_SIZE / 2, oy: UNKNOWN_SIZE / 2, smooth: false, opaque: false, atScale: false };
    }
    const n = s.frames;
    const k = ((frame % n) + n) % n;
    const f = this.frameRaster(s, k, raster);
    if (f === undefined) return null;
    if (!f) {
      return { canvas: this.placeholderCanvas(), w: s.width, h: s.height, ox: s.originX, oy: s.originY,
               smooth: false, opaque: false, atScale: false };
    }
    const white = tint === 0xffffff;
    return { canvas: white ? f.canvas : this.tint(f.canvas, name + '#' + k + '@' + raster, tint), w: f.w, h: f.h, ox: f.ox, oy: f.oy,
             smooth: true, opaque: f.opaque && white, atScale: true };
  }

  // The picture multiplied by the colour, keeping its own transparency (as a texture's colour
  // modulation does on the desktop).
  tint(source, frameKey, bgr) {
    const key = frameKey + '#' + bgr;
    let c = this.tinted.get(key);
    if (c) return c;
    if (this.tinted.size >= MAX_TINTED) this.tinted.clear();
    c = makeCanvas(source.width, source.height);
    const g = c.getContext('2d');
    g.drawImage(source, 0, 0);
    g.globalCompositeOperation = 'multiply';
    g.fillStyle = cssColour(bgr);
    g.fillRect(0, 0, c.width, c.height);
    g.globalCompositeOperation = 'destination-in';
    g.drawImage(source, 0, 0);
    this.tinted.set(key, c);
    return c;
  }
}
