// The built site served to one engine's run: 127.0.0.1, a random free port, the same MIME types
// and no-cache header as the other tests' server. Two extras for engines whose automation has
// no hook before the page's own scripts (WebKitGTK's WebDriver): it can put the error probe in
// the page as the first script, and it can refuse every request (the network gone), so that an
// offline reload is a real one.

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { join, normalize, resolve, sep } from 'node:path';
import { contentTypeFor } from '../server.mjs';
import { probeSource } from './probe.mjs';

export const PROBE_PATH = '/gh-test-probe.js';
const MAX_REQUESTS = 20000; // a runaway page cannot keep it busy for ever
const LIFETIME_MS = 10 * 60 * 1000; // nor a run that never closed it

// options: injectProbe (the probe as the page's first script)
export async function serveSiteFor(root, { injectProbe = false } = {}) {
  const base = resolve(root);
  let refusing = false;
  let served = 0;
  const requests = new Map(); // path -> count
  const server = createServer(async (req, res) => {
    if (refusing || ++served > MAX_REQUESTS) {
      req.socket.destroy(); // as a dropped network looks: no answer at all
      return;
    }
    try {
      const url = new URL(req.url, 'http://localhost');
      requests.set(url.pathname, (requests.get(url.pathname) || 0) + 1);
      if (injectProbe && url.pathname === PROBE_PATH) {
        const body = Buffer.from(probeSource());
        res.writeHead(200, { 'Content-Type': contentTypeFor(PROBE_PATH), 'Content-Length': body.length, 'Cache-Control': 'no-cache' });
        res.end(body);
        return;
      }
      let path = normalize(join(base, decodeURIComponent(url.pathname)));
      if (path !== base && !path.startsWith(base + sep)) throw new Error('outside the site');
      if ((await stat(path)).isDirectory()) path = join(path, 'index.html');
      let body = await readFile(path);
      if (injectProbe && path.endsWith('index.html')) {
        const page = body.toString('utf8');
        const at = page.indexOf('<script');
        if (at < 0) throw new Error('index.html has no script to put the probe before');
        body = Buffer.from(`${page.slice(0, at)}<script src="${PROBE_PATH.slice(1)}"></script>\n${page.slice(at)}`);
      }
      res.writeHead(200, {
        'Content-Type': contentTypeFor(path),
        'Content-Length': body.length,
        'Cache-Control': 'no-cache',
      });
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
    }
  });
  server.unref(); // never what keeps a finished run alive
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  setTimeout(() => { server.closeAllConnections(); server.close(); }, LIFETIME_MS).unref();
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    // The network gone: open connections are cut and new ones get no answer.
    refuse(on = true) {
      refusing = on;
      if (on) server.closeAllConnections();
    },
    close: () => new Promise((ok) => { server.closeAllConnections(); server.close(() => ok()); }),
  };
}
