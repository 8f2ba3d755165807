// Where the 480 x 800 play area sits on the screen: as large as fits, centred, with black bars
// on the two spare sides; and how many backing-store pixels a CSS pixel gets. The canvas covers
// the whole window (every touch lands on it) but holds only the play area's pixels: the page
// centres them in it (object-fit) and shows its own black in the bars, so no frame paints them.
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
    this.scale = Math.min(w / ROOM_WIDTH, h / ROOM_HEIGHT);
    this.left = (w - ROOM_WIDTH * this.scale) / 2;
    this.top = (h - ROOM_HEIGHT * this.scale) / 2;
    this.pixelRatio = Math.min(dpr, MAX_RASTER_SCALE / this.scale);
    this.raster = this.scale * this.pixelRatio;
    this.canvas.style.width = w + 'px';
    this.canvas.style.height = h + 'px';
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
