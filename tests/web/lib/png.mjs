// Just enough PNG reading for screenshots: 8-bit greyscale, RGB or RGBA (with or without
// alpha), not interlaced. Returns RGBA.

import { inflateSync } from 'node:zlib';

export function decodePng(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let pos = 8, width = 0, height = 0, depth = 0, type = 0, interlace = 0;
  const idat = [];
  let palette = null;
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const kind = buf.toString('latin1', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      depth = data[8]; type = data[9]; interlace = data[12];
    } else if (kind === 'PLTE') palette = data;
    else if (kind === 'IDAT') idat.push(data);
    else if (kind === 'IEND') break;
    pos += 12 + len;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[type];
  if (depth !== 8 || interlace !== 0 || !channels) throw new Error(`PNG kind not handled: depth ${depth} type ${type} interlace ${interlace}`);
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = px.subarray(y * stride, (y + 1) * stride);
    const up = y ? px.subarray((y - 1) * stride, y * stride) : null;
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0;
      const b = up ? up[i] : 0;
      const c = up && i >= channels ? up[i - channels] : 0;
      let v = src[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = v & 255;
    }
  }
  const data = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    const s = px.subarray(i * channels, i * channels + channels);
    let r, g, b, al = 255;
    if (type === 0) r = g = b = s[0];
    else if (type === 4) { r = g = b = s[0]; al = s[1]; }
    else if (type === 3) { r = palette[s[0] * 3]; g = palette[s[0] * 3 + 1]; b = palette[s[0] * 3 + 2]; }
    else { r = s[0]; g = s[1]; b = s[2]; if (type === 6) al = s[3]; }
    data[i * 4] = r; data[i * 4 + 1] = g; data[i * 4 + 2] = b; data[i * 4 + 3] = al;
  }
  return { width, height, data };
}

// Pixel statistics in a region given in game units (480x800), whatever the image's size.
export function region(img, x1, y1, x2, y2) {
  const sx = img.width / 480, sy = img.height / 800;
  const l = Math.max(0, Math.round(x1 * sx)), r = Math.min(img.width, Math.round(x2 * sx));
  const t = Math.max(0, Math.round(y1 * sy)), b = Math.min(img.height, Math.round(y2 * sy));
  let n = 0, sum = [0, 0, 0];
  const colours = new Set();
  let lumMin = 255, lumMax = 0;
  for (let y = t; y < b; y++) {
    for (let x = l; x < r; x++) {
      const i = (y * img.width + x) * 4;
      const c = [img.data[i], img.data[i + 1], img.data[i + 2]];
      sum = sum.map((s, k) => s + c[k]);
      colours.add((c[0] >> 4) * 256 + (c[1] >> 4) * 16 + (c[2] >> 4));
      const lum = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
      lumMin = Math.min(lumMin, lum); lumMax = Math.max(lumMax, lum);
      n++;
    }
  }
  return { mean: sum.map((s) => s / n), colours: colours.size, lumMin, lumMax, pixels: n };
}

// Mean absolute difference of two same-sized pictures over the colour channels, 0..1.
export function meanDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  let sum = 0;
  for (let i = 0; i < a.width * a.height; i++) {
    for (let k = 0; k < 3; k++) sum += Math.abs(a.data[i * 4 + k] - b.data[i * 4 + k]);
  }
  return sum / (a.width * a.height * 3 * 255);
}
