// Plays a whole hunt with one finger and no tilt at all, as a player whose phone gives the page
// no motion readings does: the finger places the cursors (the desktop pointer's rule) and
// keeping it down is the touch. It steers by watching the game's state dump, as hunt_bot.mjs
// does with tilt.
//
// A driver gives: state() (the simulator's `dump state`), press(x, y), move(x, y), release(),
// frames(n). FingerPageDriver drives the page and writes what it sent as a simulator script
// (`pointer X Y` beside every touch), so that the native simulator can play the very same hunt.

// New presses land below this line, clear of the page's notices over the top of the game; a
// finger already down may move anywhere (its touches stay the game's).
const PRESS_TOP = 200;

const kindsOf = (st) => {
  const kinds = {};
  for (const e of st.entities) if (!(e.kind in kinds)) kinds[e.kind] = e;
  return kinds;
};

// Whole CSS pixels inside the window (a 480 x 800 window: one per game unit).
const spot = (x, y) => ({ x: Math.min(478, Math.max(2, Math.round(x))), y: Math.min(798, Math.max(2, Math.round(y))) });

export class FingerBot {
  constructor(driver) {
    this.d = driver;
    this.down = false;
    this.at = null;
  }

  // The finger to (x, y): put down (below the notices, then slid there) or slid while down.
  async put(x, y) {
    const p = spot(x, y);
    if (!this.down) {
      await this.d.press(p.x, Math.max(p.y, PRESS_TOP));
      this.down = true;
      this.at = { x: p.x, y: Math.max(p.y, PRESS_TOP) };
    }
    if (this.at.x !== p.x || this.at.y !== p.y) {
      await this.d.move(p.x, p.y);
      this.at = p;
    }
  }

  async lift() {
    if (!this.down) return;
    await this.d.release();
    this.down = false;
  }

  async tap(x, y) {
    await this.put(x, y);
    await this.d.frames(1);
    await this.lift();
    await this.d.frames(1);
  }

  async follow(kind, frames) {
    for (let i = 0; i < frames; i++) {
      const g = kindsOf(await this.d.state())[kind];
      if (g) await this.put(g.x, g.y);
      await this.d.frames(1);
    }
  }

  async startHunt() {
    await this.tap(240, 540); // the Play button
  }

  // Search: the finger on the ghost of mode 1 until it is located, then lifted.
  async search() {
    for (let i = 0; ; i++) {
      const st = await this.d.state();
      if (st.globals.medidorpke >= 100) break;
      if (i > 3000) throw new Error('the ghost was not located in 3000 frames');
      const g = kindsOf(st).ghost;
      if (g) await this.put(g.x, g.y);
      await this.d.frames(1);
    }
    await this.follow('ghost', 6);
    await this.lift();
    await this.d.frames(1);
  }

  // Hand over, wait for the entrance, then the finger down on the ghost: it fires and catches.
  async handOver() {
    await this.tap(240, 400);
    await this.d.frames(44);
    const g = kindsOf(await this.d.state()).nbghost;
    if (!g) throw new Error('no wrangled ghost after the entrance');
    await this.put(g.x, g.y);
    await this.follow('nbghost', 40);
  }

  // Fling the ghost into the side walls until it is beaten, then tow it into the trap's beam.
  async fight(onFrame) {
    let wallX = 2;
    for (let i = 0; i < 9000; i++) {
      const st = await this.d.state();
      const kinds = kindsOf(st);
      if (kinds.ghostdead) return;
      const g = kinds.nbghost;
      if (!g) throw new Error('the wrangled ghost is gone before its capture');
      let aim;
      if (!kinds.grab) {
        aim = { x: g.x, y: g.y };
        wallX = g.x < 240 ? 478 : 2;
      } else if (g.vars.energia === 0) {
        aim = { x: 240, y: 300 };
      } else {
        aim = { x: wallX, y: g.y };
      }
      if (this.down && st.globals.atirando === 0 && !kinds.resfria) {
        await this.lift(); // overheated and cooled: a new press fires again
        await this.d.frames(1);
      } else {
        await this.put(aim.x, aim.y);
      }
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
}

// The page played by one finger: every touch also places the cursors, as the page does while no
// tilt comes. A press that would land on anything but the game (a notice's button) fails the
// run rather than quietly not reaching the game.
export class FingerPageDriver {
  constructor(phone) {
    this.phone = phone;
    this.script = [];
  }

  state() { return this.phone.state(); }
  async press(x, y) {
    const p = await this.phone.toCss(x, y);
    const on = await this.phone.run(({ px, py }) => {
      const el = document.elementFromPoint(px, py);
      return el ? el.id || el.tagName : null;
    }, { px: p.x, py: p.y });
    if (on !== 'game') throw new Error(`a press at ${x},${y} would land on #${on}, not on the game`);
    this.script.push(`pointer ${x} ${y}`, `press ${x} ${y}`);
    await this.phone.touchDown(x, y);
  }
  async move(x, y) {
    this.script.push(`pointer ${x} ${y}`, `move ${x} ${y}`);
    await this.phone.touchMove(x, y);
  }
  async release() {
    this.script.push('release');
    await this.phone.touchUp();
  }
  async frames(n) {
    const last = this.script[this.script.length - 1];
    const m = last && /^frames (\d+)$/.exec(last);
    if (m) this.script[this.script.length - 1] = `frames ${Number(m[1]) + n}`;
    else this.script.push(`frames ${n}`);
    await this.phone.step(n);
  }
  scriptText() { return this.script.join('\n') + '\n'; }
}
