// The room's backdrop on layers of its own, under the game's transparent canvas, painted once a
// room rather than every frame: a hunt's room picture never changes while it lasts, and it is
// most of what a frame would otherwise paint.
//   #backdrop  the play area's static pictures (the room and any overlay drawn whole at its
//              corner), at the game canvas's own size and scale, so they look as they would
//              drawn there
//   #bars      the rest of the screen (the bars around the play area): the room picture
//              continued as its own mirror image, softened and dimmed so that the play area
//              stays the scene's bright middle; the page's black where the room has no picture
//              (the title)
import { ROOM_WIDTH, ROOM_HEIGHT } from './view.js';

// How soft the continuation is: the picture shrunk to this many units a pixel and drawn back up.
const SOFTEN = 10;
// The continuation's darkening: next to the play area, and at the screen's edges.
const DIM_NEAR = 0.25;
const DIM_FAR = 0.6;

function sizeToWindow(el, view) {
  el.style.width = view.cssWidth + 'px';
  el.style.height = view.cssHeight + 'px';
}

export class BackdropLayer {
  constructor(backdrop, bars, view) {
    this.backdrop = backdrop;
    this.bars = bars;
    this.view = view;
    this.ctx = backdrop.getContext('2d', { alpha: false });
    this.barsCtx = bars.getContext('2d', { alpha: false });
    this.key = null;       // what #backdrop shows: its pictures' names and frames
    this.barsKey = null;   // what #bars continues
    this.version = -1;     // the view it was painted for
  }

  // Shows these pictures, each { key, s (the sprite bank's picture) }, the first an opaque one
  // covering the whole play area (the bars continue it); repaints only when they or the view
  // changed.
  show(key, pictures) {
    const v = this.view;
    const resized = this.version !== v.version;
    if (resized) {
      this.version = v.version;
      sizeToWindow(this.backdrop, v);
      sizeToWindow(this.bars, v);
      this.backdrop.width = Math.round(ROOM_WIDTH * v.raster);
      this.backdrop.height = Math.round(ROOM_HEIGHT * v.raster);
      this.bars.width = Math.max(1, Math.round(v.cssWidth));
      this.bars.height = Math.max(1, Math.round(v.cssHeight));
      this.key = this.barsKey = null;
    }
    if (key !== this.key) {
      this.key = key;
      const c = this.ctx, r = v.raster;
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.globalAlpha = 1;
      for (const { s } of pictures) {
        // Upright at its own size at the corner: whole pixels, as the game canvas draws it.
        c.drawImage(s.canvas, Math.round(-r * s.ox), Math.round(-r * s.oy));
      }
    }
    if (pictures[0].key !== this.barsKey) {
      this.barsKey = pictures[0].key;
      this.paintBars(pictures[0].s.canvas);
    }
  }

  // No picture of the room: the bars go black (the page's own black, through a cleared
  // canvas), and the game canvas covers the play area itself.
  clear() {
    if (this.barsKey) this.bars.width = this.bars.width; // resizing a canvas clears it
    this.barsKey = '';
    this.key = '';
  }

  paintBars(picture) {
    const v = this.view, g = this.barsCtx;
    const W = this.bars.width, H = this.bars.height;
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    g.fillStyle = '#000';
    g.fillRect(0, 0, W, H);
    const left = v.left, top = v.top, w = ROOM_WIDTH * v.scale, h = ROOM_HEIGHT * v.scale;
    if (left < 0.5 && top < 0.5 && left + w > W - 0.5 && top + h > H - 0.5) return; // no bars
    // Shrunk in two steps (a filtered draw reads only nearby pixels) and drawn back up: a
    // soft picture however the browser filters.
    const sw = Math.ceil(ROOM_WIDTH / SOFTEN), sh = Math.ceil(ROOM_HEIGHT / SOFTEN);
    const mid = document.createElement('canvas');
    mid.width = sw * 4;
    mid.height = sh * 4;
    mid.getContext('2d').drawImage(picture, 0, 0, mid.width, mid.height);
    const small = document.createElement('canvas');
    small.width = sw;
    small.height = sh;
    small.getContext('2d').drawImage(mid, 0, 0, sw, sh);
    g.imageSmoothingEnabled = true;
    g.imageSmoothingQuality = 'high';
    // The eight neighbours of the play area, each the picture mirrored across the shared edge.
    const kx = w / sw, ky = h / sh;
    for (const dy of [-1, 0, 1]) {
      for (const dx of [-1, 0, 1]) {
        if (dx === 0 && dy === 0) continue;
        const ox = dx === 0 ? left : dx < 0 ? left : left + 2 * w;
        const oy = dy === 0 ? top : dy < 0 ? top : top + 2 * h;
        g.setTransform(dx === 0 ? kx : -kx, 0, 0, dy === 0 ? ky : -ky, ox, oy);
        g.drawImage(small, 0, 0);
      }
    }
    g.setTransform(1, 0, 0, 1, 0, 0);
    // Dimmed, darker away from the play area.
    const dim = (x0, y0, x1, y1, rect) => {
      const grad = g.createLinearGradient(x0, y0, x1, y1);
      grad.addColorStop(0, `rgba(0,0,0,${DIM_NEAR})`);
      grad.addColorStop(1, `rgba(0,0,0,${DIM_FAR})`);
      g.fillStyle = grad;
      g.fillRect(...rect);
    };
    if (top > 0) dim(0, top, 0, 0, [0, 0, W, top]);
    if (top + h < H) dim(0, top + h, 0, H, [0, top + h, W, H - top - h]);
    if (left > 0) dim(left, 0, 0, 0, [0, top, left, h]);
    if (left + w < W) dim(left + w, 0, W, 0, [left + w, top, W - left - w, h]);
  }
}
