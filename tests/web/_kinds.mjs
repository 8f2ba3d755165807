import { HuntBot } from './lib/hunt_bot.mjs';
import { PageDriver, Phone } from './lib/phone.mjs';
import { startBrowser } from './lib/site.mjs';
const env = await startBrowser();
try {
  const phone = await Phone.open(env.browser, env.url, { seed: 7, width: 390, height: 844, dpr: 3 });
  const d = new PageDriver(phone); const bot = new HuntBot(d);
  await bot.toTitle(); await bot.startHunt(); await bot.search(); await bot.handOver();
  for (let k = 0; k < 3; k++) {
    const dr = (await phone.dump('draw')).draw;
    const h = {}; for (const o of dr) { const key = o.op === 'sprite' ? 'sprite:' + o.sprite + (o.xscale!==1||o.yscale!==1||o.angle%360?'(t)':'') : o.op + (o.op==='line' ? ':' + o.width + ':' + o.colour + ':' + o.alpha : ''); h[key] = (h[key] || 0) + 1; }
    console.log(dr.length, JSON.stringify(h));
    await phone.step(20);
  }
  // how long does firing last
  let n = 0; while ((await phone.state()).globals.atirando === 1 && n < 2000) { await phone.step(10); n += 10; }
  console.log('firing stopped after', n, 'more frames');
} finally { await env.stop(); }
