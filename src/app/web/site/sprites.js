// The sprite art: every frame's SVG decoded once at start-up, then drawn once into its own
// canvas at the screen's scale (again only if the scale changes), and tinted copies made on
// demand and kept, since the game tints a few pictures in a few colours. Each drawn frame keeps
// only its visible part (a transparent pixel still costs its share of every draw) and knows
// where that part sits in the whole picture.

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

// The box holding every pixel that shows, one transparent pixel wider on each side where the
// canvas has one (so that filtered drawing samples the same edges), and whether every pixel is
// opaque; null when nothing shows.
function visibleBox(g, w, h) {
  const px = new Uint32Array(g.getImageData(0, 0, w, h).data.buffer);
  const shows = (x, y) => px[y * w + x] >>> 24 !== 0; // alpha is the top byte (little-endian)
  const rowShows = (y) => { for (let x = 0; x < w; x++) if (shows(x, y)) return true; return false; };
  let top = 0, bottom = h - 1;
  while (top < h && !rowShows(top)) top++;
  if (top === h) return null;
  while (!rowShows(bottom)) bottom--;
  let left = w - 1, right = 0;
  for (let y = top; y <= bottom; y++) {
    for (let x = 0; x < left; x++) if (shows(x, y)) { left = x; break; }
    for (let x = w - 1; x > right; x--) if (shows(x, y)) { right = x; break; }
  }
  let opaque = top === 0 && bottom === h - 1 && left === 0 && right === w - 1;
  for (let i = 0; opaque && i < px.length; i++) opaque = px[i] >>> 24 === 255;
  const x = Math.max(0, left - 1), y = Math.max(0, top - 1);
  return { x, y, w: Math.min(w - 1, right + 1) - x + 1, h: Math.min(h - 1, bottom + 1) - y + 1, opaque };
}

export function cssColour(bgr) {
  return 'rgb(' + (bgr & 0xff) + ',' + ((bgr >> 8) & 0xff) + ',' + ((bgr >> 16) & 0xff) + ')';
}

export class SpriteBank {
  constructor(assets, base) {
    this.base = base;
    this.info = new Map(); // name -> { frames, width, height, originX, originY, images, rasters }
    for (const [name, s] of Object.entries(assets.sprites)) {
      this.info.set(name, { ...s, images: [], rasters: [] });
    }
    this.raster = 0;
    this.warming = false;
    this.tinted = new Map();
    this.placeholder = null;
    this.warned = new Set();
  }

  // Loads the named sprites' pictures (all of them without names); resolves once they are in.
  load(names) {
    const list = names ? names.map((n) => this.info.get(n)).filter(Boolean) : [...this.info.values()];
    return Promise.all(list.map((s) => {
      if (!s.loading) {
        s.loading = Promise.all(s.files.map((f, k) => loadImage(this.base + f).then((img) => {
          s.images[k] = img; // null: the picture could not be loaded
        })));
      }
      return s.loading;
    }));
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

  // Draws every frame at the given pixels per play unit (after a change of scale).
  setRaster(raster) {
    if (raster === this.raster) return;
    this.raster = raster;
    this.tinted.clear();
    for (const s of this.info.values()) {
      s.rasters = [];
    }
    this.placeholder = null;
    if (this.warming) this.warm();
  }

  // A frame drawn at the current scale: { canvas, ox, oy, w, h, opaque } in play units, the
  // canvas holding its visible part; null when its picture could not be loaded.
  frameRaster(s, k) {
    let f = s.rasters[k];
    if (f !== undefined) return f;
    const img = s.images[k];
    if (img === undefined) return undefined; // still on its way: nothing drawn yet
    if (!img) {
      f = null;
    } else {
      const full = makeCanvas(Math.ceil(s.width * this.raster), Math.ceil(s.height * this.raster));
      // The picture fills the manifest's size, whatever size its own file gives.
      const g = full.getContext('2d', { willReadFrequently: true });
      g.drawImage(img, 0, 0, full.width, full.height);
      const kx = s.width / full.width, ky = s.height / full.height; // play units per pixel
      const box = visibleBox(g, full.width, full.height) || { x: 0, y: 0, w: 1, h: 1, opaque: false };
      // Kept in a canvas of its own; one without an alpha channel when opaque, so the browser
      // knows it covers what lies under it.
      const canvas = makeCanvas(box.w, box.h);
      canvas.getContext('2d', { alpha: !box.opaque }).drawImage(full, -box.x, -box.y);
      f = { canvas, ox: s.originX - box.x * kx, oy: s.originY - box.y * ky, w: box.w * kx, h: box.h * ky,
            opaque: box.opaque };
    }
    s.rasters[k] = f;
    return f;
  }

  // Draws every frame not drawn yet at the current scale, a few at a time between the game's
  // frames, so no picture's first appearance mid-hunt costs a frame.
  warm() {
    this.warming = true;
    const pending = [];
    for (const s of this.info.values())
      for (let k = 0; k < s.frames; k++) pending.push([s, k]);
    const raster = this.raster;
    const next = () => {
      if (raster !== this.raster) return; // a new scale: the frames are drawn afresh on use
      const until = performance.now() + 8;
      while (pending.length && performance.now() < until) {
        const [s, k] = pending[0];
        if (s.images[k] === undefined) break; // not loaded yet: try again later
        pending.shift();
        this.frameRaster(s, k);
      }
      if (pending.length) setTimeout(next, 16);
    };
    setTimeout(next, 16);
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
  // current scale, one pixel per output pixel when drawn upright at its own size.
  resolve(name, frame, tint) {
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
    const f = this.frameRaster(s, k);
    if (f === undefined) return null;
    if (!f) {
      return { canvas: this.placeholderCanvas(), w: s.width, h: s.height, ox: s.originX, oy: s.originY,
               smooth: false, opaque: false, atScale: false };
    }
    const white = tint === 0xffffff;
    return { canvas: white ? f.canvas : this.tint(f.canvas, name, k, tint), w: f.w, h: f.h, ox: f.ox, oy: f.oy,
             smooth: true, opaque: f.opaque && white, atScale: true };
  }

  // The picture multiplied by the colour, keeping its own transparency (as a texture's colour
  // modulation does on the desktop).
  tint(source, name, k, bgr) {
    const key = name + '#' + k + '#' + bgr;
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
