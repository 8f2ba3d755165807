// The sprite art: every frame's SVG decoded once at start-up, then drawn once into its own
// canvas at the screen's scale (again only if the scale changes), and tinted copies made on
// demand and kept, since the game tints a few pictures in a few colours.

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
    this.tinted = new Map();
    this.placeholder = null;
    this.warned = new Set();
  }

  async load() {
    const jobs = [];
    for (const s of this.info.values()) {
      s.files.forEach((f, k) => jobs.push(loadImage(this.base + f).then((img) => { s.images[k] = img; })));
    }
    await Promise.all(jobs);
  }

  // Draws every frame at the given pixels per play unit (after a change of scale).
  setRaster(raster) {
    if (raster === this.raster) return;
    this.raster = raster;
    this.tinted.clear();
    for (const s of this.info.values()) s.rasters = [];
    this.placeholder = null;
  }

  frameCanvas(s, k) {
    let c = s.rasters[k];
    if (c !== undefined) return c;
    const img = s.images[k];
    if (!img) {
      c = null;
    } else {
      c = makeCanvas(Math.ceil(s.width * this.raster), Math.ceil(s.height * this.raster));
      // The picture fills the manifest's size, whatever size its own file gives.
      c.getContext('2d').drawImage(img, 0, 0, c.width, c.height);
    }
    s.rasters[k] = c;
    return c;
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

  // What to draw for a sprite name and frame: { canvas, w, h, ox, oy, smooth }.
  resolve(name, frame, tint) {
    const s = this.info.get(name);
    if (!s) {
      if (!this.warned.has(name)) {
        this.warned.add(name);
        console.warn("ghosthunt: the game draws sprite '" + name + "', which the manifest does not list");
      }
      return { canvas: this.placeholderCanvas(), w: UNKNOWN_SIZE, h: UNKNOWN_SIZE,
               ox: UNKNOWN_SIZE / 2, oy: UNKNOWN_SIZE / 2, smooth: false };
    }
    const n = s.frames;
    const k = ((frame % n) + n) % n;
    let canvas = this.frameCanvas(s, k);
    let smooth = true;
    if (!canvas) {
      canvas = this.placeholderCanvas();
      smooth = false;
    } else if (tint !== 0xffffff) {
      canvas = this.tint(canvas, name, k, tint);
    }
    return { canvas, w: s.width, h: s.height, ox: s.originX, oy: s.originY, smooth };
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
