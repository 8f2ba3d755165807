// The sprite art: every frame's SVG decoded once at start-up, then drawn once into its own
// canvas at the screen's scale (again only if the scale changes), and tinted copies made on
// demand and kept, since the game tints a few pictures in a few colours.

const UNKNOWN_SIZE = 32; // a name the manifest lacks shows as checks of this size, centred
const MAX_TINTED = 256;   // tinted copies kept before the cache starts afresh
// Pictures this large (in play units squared) are checked once for full opacity: a backdrop
// that covers what lies under it is copied pixel for pixel, a fraction of a blended draw.
const OPACITY_CHECK_AREA = 100000;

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

function fullyOpaque(g, w, h) {
  const data = g.getImageData(0, 0, w, h).data;
  for (let i = 3; i < data.length; i += 4) if (data[i] !== 255) return false;
  return true;
}

export function cssColour(bgr) {
  return 'rgb(' + (bgr & 0xff) + ',' + ((bgr >> 8) & 0xff) + ',' + ((bgr >> 16) & 0xff) + ')';
}

export class SpriteBank {
  constructor(assets, base) {
    this.base = base;
    this.info = new Map(); // name -> { frames, width, height, originX, originY, images, rasters }
    for (const [name, s] of Object.entries(assets.sprites)) {
      this.info.set(name, { ...s, images: [], rasters: [], opaque: [] });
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
      s.opaque = [];
    }
    this.placeholder = null;
    if (this.warming) this.warm();
  }

  frameCanvas(s, k) {
    let c = s.rasters[k];
    if (c !== undefined) return c;
    const img = s.images[k];
    if (img === undefined) return undefined; // still on its way: nothing drawn yet
    if (!img) {
      c = null;
    } else {
      c = makeCanvas(Math.ceil(s.width * this.raster), Math.ceil(s.height * this.raster));
      // The picture fills the manifest's size, whatever size its own file gives.
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0, c.width, c.height);
      if (s.width * s.height >= OPACITY_CHECK_AREA && fullyOpaque(g, c.width, c.height)) {
        // Kept in a canvas without an alpha channel, so the browser knows it covers.
        const solid = makeCanvas(c.width, c.height);
        solid.getContext('2d', { alpha: false }).drawImage(c, 0, 0);
        c = solid;
        s.opaque[k] = true;
      }
    }
    s.rasters[k] = c;
    return c;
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
        this.frameCanvas(s, k);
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

  // What to draw for a sprite name and frame: { canvas, w, h, ox, oy, smooth, opaque }, or
  // null while its picture is still loading.
  resolve(name, frame, tint) {
    const s = this.info.get(name);
    if (!s) {
      if (!this.warned.has(name)) {
        this.warned.add(name);
        console.warn("ghosthunt: the game draws sprite '" + name + "', which the manifest does not list");
      }
      return { canvas: this.placeholderCanvas(), w: UNKNOWN_SIZE, h: UNKNOWN_SIZE,
               ox: UNKNOWN_SIZE / 2, oy: UNKNOWN_SIZE / 2, smooth: false, opaque: false };
    }
    const n = s.frames;
    const k = ((frame % n) + n) % n;
    let canvas = this.frameCanvas(s, k);
    if (canvas === undefined) return null;
    let smooth = true;
    let opaque = s.opaque[k] === true && tint === 0xffffff;
    if (!canvas) {
      canvas = this.placeholderCanvas();
      smooth = false;
    } else if (tint !== 0xffffff) {
      canvas = this.tint(canvas, name, k, tint);
    }
    return { canvas, w: s.width, h: s.height, ox: s.originX, oy: s.originY, smooth, opaque };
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
