// A tiny static server for the built site: 127.0.0.1, a random free port, the MIME types the
// site's files need (a service worker and wasm streaming compilation insist on them), and the
// caching a static host does: an ETag per file answered with 304 when it still matches, and the
// Cache-Control the test asks for (no-cache unless told). It can switch to another folder (a
// new deploy), answer 404 for chosen files, and logs every request.

import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.woff2': 'font/woff2',
  '.mp3': 'audio/mpeg',
  '.ogg': 'audio/ogg',
  '.opus': 'audio/ogg',
  '.wav': 'audio/wav',
  '.txt': 'text/plain; charset=utf-8',
};

// The Content-Type a static host sends for a file of the site (every test server uses this one).
export const contentTypeFor = (path) => types[extname(path).toLowerCase()] || 'application/octet-stream';

// A test server answers a bounded number of requests and stops by itself after a while, so a
// test that forgets it cannot leave it running.
const MAX_REQUESTS = 20000;
const LIFETIME_MS = 15 * 60 * 1000;

// options: cacheControl (a header value, or path -> value), missing (paths answered with 404).
// The result: url, close(), deploy(root) to serve another folder from now on, setCaching(options)
// to change the options, and log (every request: { path, url (path and query), status, sent (bytes of body), cacheHeader
// (what the browser asked of caches: its Cache-Control or Pragma) }).
export async function serveSite(root, options = {}) {
  const state = { base: resolve(root), cacheControl: 'no-cache', missing: new Set(), count: 0 };
  const setCaching = (o) => {
    if (o.cacheControl !== undefined) state.cacheControl = o.cacheControl;
    if (o.missing !== undefined) state.missing = new Set(o.missing);
  };
  setCaching(options);
  const log = [];
  const server = createServer(async (req, res) => {
    const entry = { path: '', url: '', status: 0, sent: 0, cacheHeader: req.headers['cache-control'] || req.headers.pragma || '' };
    if (++state.count > MAX_REQUESTS) {
      res.writeHead(503, { 'Content-Type': 'text/plain' });
      res.end('too many requests');
      return;
    }
    try {
      const base = state.base;
      const url = new URL(req.url, 'http://localhost');
      entry.path = decodeURIComponent(url.pathname).replace(/^\/+/, '') || './';
      entry.url = entry.path + url.search;
      log.push(entry);
      if (state.missing.has(entry.path)) throw Object.assign(new Error('missing'), { code: 'ENOENT' });
      let path = normalize(join(base, decodeURIComponent(url.pathname)));
      if (path !== base && !path.startsWith(base + sep)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      if ((await stat(path)).isDirectory()) path = join(path, 'index.html');
      const body = await readFile(path);
      const etag = '"' + createHash('sha256').update(body).digest('base64url').slice(0, 22) + '"';
      const cacheControl = typeof state.cacheControl === 'function' ? state.cacheControl(entry.path) : state.cacheControl;
      const headers = { ETag: etag, 'Cache-Control': cacheControl };
      if (req.headers['if-none-match'] === etag) {
        entry.status = 304;
        res.writeHead(304, headers);
        res.end();
        return;
      }
      entry.status = 200;
      entry.sent = req.method === 'HEAD' ? 0 : body.length;
      res.writeHead(200, {
        ...headers,
        'Content-Type': contentTypeFor(path),
        'Content-Length': body.length,
      });
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      entry.status = 404;
      res.writeHead(404, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-cache' });
      res.end('not found');
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const { port } = server.address();
  let closed = null;
  const close = () => closed || (closed = new Promise((ok) => { server.closeAllConnections(); server.close(ok); }));
  setTimeout(close, LIFETIME_MS).unref();
  return {
    url: `http://127.0.0.1:${port}/`,
    close,
    deploy: (folder) => { state.base = resolve(folder); },
    setCaching,
    log,
  };
}
