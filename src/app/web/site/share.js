// A hunt as a link: the game's script of it (the seed, the records it started from, every
// frame's input), compressed with deflate-raw and written in base64url into the URL's fragment,
// so that no server ever sees it. Opening the link replays the hunt exactly (watch.js).

export const LINK_FIELD = 'hunt';
// Refused before any decoding: far beyond any hunt's link (a whole hunt takes a few KB).
export const MAX_LINK_CHARS = 256 * 1024;
// Decompressing stops here: a small link may unfold into gigabytes.
export const MAX_SCRIPT_BYTES = 2 * 1024 * 1024;

// What the page says of a link it cannot play: one sentence each.
export const LINK_PROBLEMS = {
  notBase64: 'This hunt link is damaged: it holds characters a hunt link never has.',
  damaged: 'This hunt link is cut short or damaged, so its hunt cannot be played.',
  huge: 'This hunt link is far too large to be a hunt, so it was not opened.',
  unreadable: 'This hunt link does not hold a hunt this game can read.',
  version: 'This hunt was recorded by another version of the game, which this one cannot play.',
  noSeed: 'This hunt link does not say how its hunt began, so it cannot be played again.',
  tooLong: 'This hunt link runs for more than an hour, longer than anyone watches.',
  neverFinishes: 'This hunt link never finishes its hunt, so there is nothing to watch.',
  noCompression: 'This browser cannot unpack hunt links; open it in a newer one.',
};

export class LinkError extends Error {
  constructor(problem) {
    super(LINK_PROBLEMS[problem]);
    this.problem = problem;
  }
}

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
const VALUE = new Int8Array(128).fill(-1);
for (let i = 0; i < ALPHABET.length; i++) VALUE[ALPHABET.charCodeAt(i)] = i;

export function toBase64url(bytes) {
  let out = '';
  for (let i = 0; i < bytes.length; i += 3) {
    const n = (bytes[i] << 16) | ((bytes[i + 1] ?? 0) << 8) | (bytes[i + 2] ?? 0);
    const left = bytes.length - i;
    out += ALPHABET[(n >> 18) & 63] + ALPHABET[(n >> 12) & 63];
    if (left > 1) out += ALPHABET[(n >> 6) & 63];
    if (left > 2) out += ALPHABET[n & 63];
  }
  return out;
}

// Strict: any character outside the alphabet, or a length no byte string has, is refused.
export function fromBase64url(text) {
  if (text.length % 4 === 1) throw new LinkError('notBase64');
  const out = new Uint8Array(Math.floor((text.length * 3) / 4));
  let bits = 0, acc = 0, o = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    const v = c < 128 ? VALUE[c] : -1;
    if (v < 0) throw new LinkError('notBase64');
    acc = (acc << 6) | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out[o++] = (acc >> bits) & 255;
    }
  }
  return out;
}

function compressionAvailable() {
  return typeof CompressionStream === 'function' && typeof DecompressionStream === 'function';
}

export async function compress(bytes) {
  if (!compressionAvailable()) throw new LinkError('noCompression');
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// Unpacks at most `cap` bytes: past it the stream is cancelled and the link refused.
export async function decompressCapped(bytes, cap = MAX_SCRIPT_BYTES) {
  if (!compressionAvailable()) throw new LinkError('noCompression');
  const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const chunks = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > cap) {
        reader.cancel().catch(() => {});
        throw new LinkError('huge');
      }
      chunks.push(value);
    }
  } catch (e) {
    if (e instanceof LinkError) throw e;
    throw new LinkError('damaged'); // truncated or corrupt deflate data
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const c of chunks) {
    out.set(c, at);
    at += c.length;
  }
  return out;
}

// The encoded script in a location's fragment (`#hunt=...`), or null when it holds none.
export function linkField(hash) {
  const text = hash.startsWith('#') ? hash.slice(1) : hash;
  for (const part of text.split('&')) {
    if (part.startsWith(LINK_FIELD + '=')) return part.slice(LINK_FIELD.length + 1);
  }
  return null;
}

// The script (its bytes, as the game wrote them) as a link to this page.
export async function linkFor(scriptBytes, pageUrl) {
  const base = String(pageUrl).split('#')[0];
  return base + '#' + LINK_FIELD + '=' + toBase64url(await compress(scriptBytes));
}

// The script's bytes from a link's field: refused, with the reason, before unpacking a byte
// more than a hunt can need.
export async function scriptFromField(field) {
  if (field.length > MAX_LINK_CHARS) throw new LinkError('huge');
  const packed = fromBase64url(field);
  if (packed.length === 0) throw new LinkError('damaged');
  return decompressCapped(packed);
}

// --- the best hunt: its script beside the records, in an item of its own ---
export const BEST_ITEM = 'ghosthunt.besthunt.sim';

export function readBest() {
  try {
    return window.localStorage.getItem(BEST_ITEM);
  } catch (e) {
    return null;
  }
}

// Never touches the records' item: a full storage refuses this one alone, and the records
// saved before it stay as they are.
export function saveBest(text) {
  try {
    window.localStorage.setItem(BEST_ITEM, text);
    return true;
  } catch (e) {
    console.warn('ghosthunt: the best hunt could not be kept for watching (' + (e && e.name ? e.name : e) + ')');
    return false;
  }
}
