// The records item as the page reads and writes it: an item that cannot be read is never
// written over, and its text reaches the game whole, as the desktop reads its file.

import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { simulate } from './lib/native.mjs';
import { Phone } from './lib/phone.mjs';
import { startBrowser } from './lib/site.mjs';

const SEED = 7;
const LIMIT_MS = 120000;
const RECORDS_ITEM = 'ghosthunt.recordes.ini';
const FORTY_TWO = '[save1]\nbesttimeini=900\nrbtmil=3\nrbtsec=4\nrbtmin=0\ntotalghosts=42\n';

// The item read without getItem (the storage's named property), so a test can look at it while
// the page's getItem throws.
const storedItem = (phone) => phone.page.evaluate((k) => window.localStorage[k] ?? null, RECORDS_ITEM);

async function pressKey(phone, key) {
  await phone.page.keyboard.down(key);
  await phone.step(1);
  await phone.page.keyboard.up(key);
  await phone.step(1);
}

describe('the records item', { timeout: LIMIT_MS }, () => {
  let env;
  before(async () => { env = await startBrowser(); });
  after(async () => { if (env) await env.stop(); });

  it('is never written over in a visit whose getItem threw', async () => {
    const phone = await Phone.open(env.browser, env.url, { seed: SEED, query: 'debugkeys', records: FORTY_TWO });
    try {
      // What a browser does when its storage is switched off for reading, or the read fails:
      // getItem throws while setItem still works.
      await phone.page.addInitScript(() => {
        const realGetItem = Storage.prototype.getItem;
        Storage.prototype.getItem = function getItem(key) {
          if (this === window.localStorage) throw new DOMException('The operation is insecure.', 'SecurityError');
          return realGetItem.call(this, key);
        };
      });
      await phone.reload();
      await phone.step(3);
      let st = await phone.state();
      assert.equal(st.room, 'room_logotipo');
      assert.equal(st.globals.totalghosts, 0, 'the visit plays with the defaults');
      // A hunt ended by the debug keys: the trap's closing, then its results save.
      await phone.tap(240, 540);
      await phone.step(2);
      assert.equal((await phone.state()).room, 'room_pke');
      await pressKey(phone, '3');
      await phone.step(240);
      st = await phone.state();
      assert.ok(st.entities.some((e) => e.kind === 'pressanykey'), 'the results are up');
      assert.equal(st.globals.totalghosts, 1, 'the game plays on and counts the ghost');
      assert.equal(await storedItem(phone), FORTY_TWO, 'the 42 ghosts are still stored');
      const warnings = phone.console.filter((l) => l.startsWith('warning: ghosthunt:'));
      assert.equal(warnings.filter((l) => /cannot read the records/.test(l)).length, 1, warnings.join('\n'));
      assert.equal(warnings.filter((l) => /records not saved/.test(l)).length, 1, warnings.join('\n'));
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });

  it('reaches the game whole, a NUL inside included, as the desktop reads the same file', async () => {
    const text = '[save1]\ntotalghosts=5\0 7\nrbtmil=3\nrbtsec=4\n';
    const phone = await Phone.open(env.browser, env.url, { seed: SEED, records: text });
    try {
      assert.equal(await phone.records(), text, 'the item holds the NUL');
      await phone.step(3);
      const page = await phone.state();
      const native = simulate(SEED, 'frames 3\ndump state\n', { records: text }).dumps.at(-1);
      assert.deepEqual(page.globals, native.globals);
      // The line with the NUL is not a number: the count is the default, the rest as stored.
      assert.equal(page.globals.totalghosts, 0);
      assert.equal(page.globals.btmil, 3);
      assert.equal(page.globals.btsec, 4);
    } finally {
      await phone.close();
    }
  });
});
