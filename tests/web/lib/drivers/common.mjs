// What the engines' drivers share: bounded waits (a hung engine fails the run, never holds
// it), free ports, and the one picture form the checks compare: {width, height, data (RGBA)}.

import { createServer } from 'node:net';
import { decodePng } from '../png.mjs';

export function within(ms, promise, what) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms} ms`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Polls fn in the page until it answers truthy; fails with what it last answered.
export async function waitInPage(session, fn, arg, { timeout = 10000, what = 'the page' } = {}) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await session.evaluate(fn, arg);
    if (last) return last;
    if (Date.now() > end) throw new Error(`${what}: not so within ${timeout} ms (last answer ${JSON.stringify(last)})`);
    await sleep(100);
  }
}

export function freePort() {
  return new Promise((ok, fail) => {
    const s = createServer();
    s.once('error', fail);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => ok(port));
    });
  });
}

// A CSS-pixel rectangle cut from a screenshot of the whole viewport at one pixel per CSS pixel.
export function cropPng(png, rect) {
  const img = decodePng(png);
  const l = Math.round(rect.left), t = Math.round(rect.top);
  const w = Math.round(rect.width), h = Math.round(rect.height);
  if (l < 0 || t < 0 || l + w > img.width || t + h > img.height) {
    throw new Error(`the rectangle ${l},${t} ${w}x${h} is not inside the ${img.width}x${img.height} screenshot`);
  }
  const data = Buffer.alloc(w * h * 4);
  for (let y = 0; y < h; y++) img.data.copy(data, y * w * 4, ((t + y) * img.width + l) * 4, ((t + y) * img.width + l + w) * 4);
  return { width: w, height: h, data };
}
