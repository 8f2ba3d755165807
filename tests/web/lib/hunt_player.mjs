// What every bot that plays a whole hunt shares: the phases (start, search, hand over, fight,
// results, back to the title) read off the game's state dump, as tools/simbot.py does. A bot
// says only how it steers and touches:
//   steer(x, y)       the cursors toward (x, y)
//   touchAt(x, y)     a touch down at (x, y); lift() ends it (and does nothing when none is down)
//   catchGhost(g)     after the entrance: fire on the wrangled ghost g and hold it
//   fightStep(target, cooled)  one frame of the fight: the cursors toward target; cooled says
//                     the blaster stopped firing and has cooled down (a new press fires again)
//   wallLeft, wallRight  the x the ghost is flung towards on either side
// The driver gives state() (the simulator's `dump state`) and frames(n), and whatever the bot's
// steering needs.

export const kindsOf = (st) => {
  const kinds = {};
  for (const e of st.entities) if (!(e.kind in kinds)) kinds[e.kind] = e;
  return kinds;
};

export class HuntPlayer {
  constructor(driver) {
    this.d = driver;
  }

  async tap(x, y) {
    await this.touchAt(x, y);
    await this.d.frames(1);
    await this.lift();
    await this.d.frames(1);
  }

  async follow(kind, frames) {
    for (let i = 0; i < frames; i++) {
      const g = kindsOf(await this.d.state())[kind];
      if (g) await this.steer(g.x, g.y);
      await this.d.frames(1);
    }
  }

  async startHunt() {
    await this.tap(240, 540); // the Play button
  }

  // Search: stay on the ghost of mode 1 until it is located.
  async search() {
    for (let i = 0; ; i++) {
      const st = await this.d.state();
      if (st.globals.medidorpke >= 100) break;
      if (i > 3000) throw new Error('the ghost was not located in 3000 frames');
      const g = kindsOf(st).ghost;
      if (g) await this.steer(g.x, g.y);
      await this.d.frames(1);
    }
    await this.follow('ghost', 6);
  }

  // Hand over, wait for the entrance, catch and hold the ghost.
  async handOver() {
    await this.tap(240, 400);
    await this.d.frames(44);
    const g = kindsOf(await this.d.state()).nbghost;
    if (!g) throw new Error('no wrangled ghost after the entrance');
    await this.catchGhost(g);
    await this.follow('nbghost', 40);
  }

  // Fling the ghost into the side walls until it is beaten, then tow it into the trap's beam.
  async fight(onFrame) {
    let wallX = this.wallLeft;
    for (let i = 0; i < 9000; i++) {
      const st = await this.d.state();
      const kinds = kindsOf(st);
      if (kinds.ghostdead) return;
      const g = kinds.nbghost;
      if (!g) throw new Error('the wrangled ghost is gone before its capture');
      let target;
      if (!kinds.grab) {
        target = { x: g.x, y: g.y };
        wallX = g.x < 240 ? this.wallRight : this.wallLeft;
      } else if (g.vars.energia === 0) {
        target = { x: 240, y: 300 };
      } else {
        target = { x: wallX, y: g.y };
      }
      await this.fightStep(target, st.globals.atirando === 0 && !kinds.resfria);
      await this.d.frames(1);
      if (onFrame) await onFrame(st);
    }
    throw new Error('the ghost was not captured in 9000 frames');
  }

  // The trap closes and the results slide in; the prompt is at rest once it stands at x 240.
  async toResults() {
    await this.lift();
    await this.d.frames(300);
    for (let i = 0; i < 200; i++) {
      const p = kindsOf(await this.d.state()).pressanykey;
      if (p && p.x === 240) return;
      await this.d.frames(1);
    }
    throw new Error('the results prompt did not come to rest');
  }

  async backToTitle() {
    await this.tap(240, 400);
  }

  // From the title at rest through every phase and back to it; at(name) is awaited as each
  // phase ends ('hunt start', 'search', 'blaster', 'trap', 'results', 'title again'), and
  // onFightFrame as fight()'s is.
  async wholeHunt(at, onFightFrame) {
    await this.startHunt();
    await at('hunt start');
    await this.search();
    await at('search');
    await this.handOver();
    await at('blaster');
    await this.fight(onFightFrame);
    await this.d.frames(100);
    await at('trap');
    await this.toResults();
    await at('results');
    await this.backToTitle();
    await this.d.frames(2);
    await at('title again');
  }
}
