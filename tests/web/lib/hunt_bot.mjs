// Plays a whole hunt as a player holding a phone does: tilt steers the cursors, touches press.
// It steers by watching the game's state dump, as tools/simbot.py does, but through the tilt
// table instead of the desktop's pointer, so its moves are ones a phone can send.
//
// A driver gives: state() (the simulator's `dump state`), tilt(tx, tz) in hundredths of g,
// press(x, y), release(), frames(n). The same bot drives the native simulator and the page, so
// a hunt played in the browser has a simulator script that replays it exactly.

import { tiltToward } from './tilt.mjs';

const kindsOf = (st) => {
  const kinds = {};
  for (const e of st.entities) if (!(e.kind in kinds)) kinds[e.kind] = e;
  return kinds;
};

export class HuntBot {
  constructor(driver) {
    this.d = driver;
    this.aim = null;
    this.held = false;
  }

  async press(x, y) {
    await this.d.press(x, y);
    this.held = true;
  }

  async release() {
    if (!this.held) return;
    await this.d.release();
    this.held = false;
  }

  async aimAt(x, y) {
    const t = tiltToward(x, y);
    if (this.aim && this.aim.tx === t.tx && this.aim.tz === t.tz) return;
    this.aim = t;
    await this.d.tilt(t.tx, t.tz);
  }

  async follow(kind, frames) {
    for (let i = 0; i < frames; i++) {
      const g = kindsOf(await this.d.state())[kind];
      if (g) await this.aimAt(g.x, g.y);
      await this.d.frames(1);
    }
  }

  async tap(x, y) {
    await this.press(x, y);
    await this.d.frames(1);
    await this.release();
    await this.d.frames(1);
  }

  // From boot to the title at rest, with the phone held in the search's reading range.
  async toTitle() {
    await this.aimAt(240, 400);
    await this.d.frames(3);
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
      if (g) await this.aimAt(g.x, g.y);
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
    await this.aimAt(g.x, g.y);
    await this.d.frames(1);
    await this.press(240, 400);
    await this.follow('nbghost', 40);
  }

  // Fling the ghost into the side walls until it is beaten, then tow it into the trap's beam.
  async fight(onFrame) {
    let wallX = 40;
    for (let i = 0; i < 9000; i++) {
      const st = await this.d.state();
      const kinds = kindsOf(st);
      if (kinds.ghostdead) return;
      const g = kinds.nbghost;
      if (!g) throw new Error('the wrangled ghost is gone before its capture');
      if (!kinds.grab) {
        await this.aimAt(g.x, g.y);
        wallX = g.x < 240 ? 440 : 40;
      } else if (g.vars.energia === 0) {
        await this.aimAt(240, 300);
      } else {
        await this.aimAt(wallX, g.y);
      }
      if (this.held && st.globals.atirando === 0 && !kinds.resfria) {
        await this.release();
        await this.d.frames(1);
      } else if (!this.held) {
        await this.press(240, 400);
      }
      await this.d.frames(1);
      if (onFrame) await onFrame(st);
    }
    throw new Error('the ghost was not captured in 9000 frames');
  }

  // The trap closes and the results slide in; the prompt is at rest once it stands at x 240.
  async toResults() {
    await this.release();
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
}
