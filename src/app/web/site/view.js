// Where the 480 x 800 play area sits on the screen: as large as fits inside the safe area (clear
// of a notch, rounded corners and the home indicator), centred there; and how many backing-store
// pixels a CSS pixel gets. The canvas covers the whole window (every touch lands on it) but holds
// only the play area's pixels: its padding is the safe-area insets, and the page centres the
// picture in what is left (object-fit). The bars around it show the room's backdrop layer
// (backdrop.js), so no frame paints them.
export const ROOM_WIDTH = 480;
export const ROOM_HEIGHT = 800;
// Sharper than this many pixels per play unit is not worth its memory: the art is drawn at
// this scale at most (a phone at 3x would otherwise hold some 85 MB of sprite canvases).
export const MAX_RASTER_SCALE = 2;

export class View {
  constructor(canvas) {
    this.canvas = canvas;
    this.cssWidth = 0;
    this.cssHeight = 0;
    this.scale = 1;       // CSS pixels per play unit
    this.left = 0;        // the play area's corner, in CSS pixels
    this.top = 0;
    this.safe = { left: 0, top: 0, right: 0, bottom: 0 }; // the safe-area insets, CSS pixels
    this.pixelRatio = 1;  // backing-store pixels per CSS pixel
    this.raster = 1;      // backing-store pixels per play unit
    this.version = 0;     // changes whenever any of the above does
  }

  // Fits the canvas to the window; true when anything changed.
  update() {
    const w = Math.max(1, window.innerWidth);
    const h = Math.max(1, window.innerHeight);
    const dpr = window.devicePixelRatio || 1;
    if (w === this.cssWidth && h === this.cssHeight && dpr === this.dpr) return false;
    this.cssWidth = w;
    this.cssHeight = h;
    this.dpr = dpr;
    this.canvas.style.width = w + 'px';
    this.canvas.style.height = h + 'px';
    // The insets as the style sheet resolved them (env(safe-area-inset-*) on the padding).
    const style = getComputedStyle(this.canvas);
    const inset = (v) => Math.max(0, parseFloat(v) || 0);
    const safe = { left: inset(style.paddingLeft), top: inset(style.paddingTop),
                   right: inset(style.paddingRight), bottom: inset(style.paddingBottom) };
    this.safe = safe;
    const sw = Math.max(1, w - safe.left - safe.right), sh = Math.max(1, h - safe.top - safe.bottom);
    this.scale = Math.min(sw / ROOM_WIDTH, sh / ROOM_HEIGHT);
    this.left = safe.left + (sw - ROOM_WIDTH * this.scale) / 2;
    this.top = safe.top + (sh - ROOM_HEIGHT * this.scale) / 2;
    this.pixelRatio = Math.min(dpr, MAX_RASTER_SCALE / this.scale);
    this.raster = this.scale * this.pixelRatio;
    this.canvas.width = Math.round(ROOM_WIDTH * this.raster);
    this.canvas.height = Math.round(ROOM_HEIGHT * this.raster);
    this.version++;
    return true;
  }

  // A point in CSS pixels (client coordinates) in play units; outside the area is allowed.
  toPlayX(clientX) { return (clientX - this.left) / this.scale; }
  toPlayY(clientY) { return (clientY - this.top) / this.scale; }

  playRect() {
    return { left: this.left, top: this.top, width: ROOM_WIDTH * this.scale, height: ROOM_HEIGHT * this.scale };
  }
}
