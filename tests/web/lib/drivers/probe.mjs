// What every engine's page records from before its own scripts run: uncaught errors, rejected
// promises nobody handled, Content-Security-Policy violations, the page's console errors and
// warnings, which input events arrived and the last orientation reading. Put in by the
// driver's hook for scripts before the page's (Chromium, Firefox) or by the test server as the
// page's first script (WebKitGTK, whose WebDriver has no such hook).

export function errorProbe() {
  if (window.__ghProbe) return;
  const probe = { errors: [], csp: [], console: [], orientation: null, inputs: {} };
  Object.defineProperty(window, '__ghProbe', { value: probe });
  window.addEventListener('error', (e) => {
    // A resource that failed to load reaches here too (capture), with no message of its own.
    const what = e.message || (e.target && e.target !== window && (e.target.src || e.target.href)) || 'error';
    probe.errors.push(`${what}${e.filename ? ` (${e.filename}:${e.lineno})` : ''}`);
  }, true);
  window.addEventListener('unhandledrejection', (e) => {
    const r = e.reason;
    probe.errors.push(`unhandled rejection: ${r && r.stack ? r.stack : r}`);
  });
  document.addEventListener('securitypolicyviolation', (e) => {
    probe.csp.push(`${e.violatedDirective} blocked ${e.blockedURI} (${e.sourceFile}:${e.lineNumber})`);
  });
  // Which input events the page was given, and the last orientation reading it saw.
  for (const kind of ['touchstart', 'touchend', 'mousedown', 'keydown']) {
    window.addEventListener(kind, () => { probe.inputs[kind] = (probe.inputs[kind] || 0) + 1; }, true);
  }
  window.addEventListener('deviceorientation', (e) => { probe.orientation = { beta: e.beta, gamma: e.gamma }; }, true);
  for (const level of ['error', 'warn']) {
    const original = console[level];
    console[level] = function (...args) {
      probe.console.push(`${level}: ${args.map(String).join(' ')}`);
      return original.apply(this, args);
    };
  }
}

export const probeSource = () => `(${errorProbe})();\n`;
