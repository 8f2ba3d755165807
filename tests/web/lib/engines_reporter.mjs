// A node:test reporter beside the dots: each engine's run time and every skipped check with
// its reason, so that what an engine could not do under automation is said in every run.

export default async function* enginesReporter(source) {
  const skips = []; // each reason starts with its engine's name
  const times = [];
  for await (const event of source) {
    if (event.type !== 'test:pass' && event.type !== 'test:fail') continue;
    const { name, nesting, skip, details } = event.data;
    if (skip !== undefined && skip !== false) skips.push(`${name}: ${skip === true ? 'no reason given' : skip}`);
    if (nesting === 0 && /^the core in /.test(name) && details) {
      times.push(`${name.replace(/^the core in /, '')} ${(details.duration_ms / 1000).toFixed(1)} s${event.type === 'test:fail' ? ' (failed)' : ''}`);
    }
  }
  if (times.length) yield `engines' core checks: ${times.join(', ')}\n`;
  for (const s of skips) yield `skipped: ${s}\n`;
}
