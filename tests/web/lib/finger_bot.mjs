// Plays a whole hunt with one finger and no tilt at all, as a player whose phone gives the page
// no motion readings does: the finger places the cursors (the desktop pointer's rule) and
// keeping it down is the touch. The phases are HuntPlayer's, as for hunt_bot.mjs's tilt.
//
// A driver gives: state() (the simulator's `dump state`), press(x, y), move(x, y), release(),
// frames(n). FingerPageDriver drives the page and writes what it sent as a simulator script
// (`pointer X Y` beside every touch), so that the native simulator can play the very same hunt.

import { HuntPlayer } from './hunt_player.mjs';
import { ScriptDriver } from './script_driver.mjs';

// New presses land below this line, clear of the page's notices over the top of the game; a
// finger already down may move anywhere (its touches stay the game's).
const PRESS_TOP = 200;

// Whole CSS pixels inside the window (a 480 x 800 window: one per game unit).
const spot = (x, y) => ({ x: Math.min(478, Math.max(2, Math.round(x))), y: Math.min(798, Math.max(2, Math.round(y))) });

export class FingerBot extends HuntPlayer {
  wallLeft = 2;
  wallRight = 478;

  constructor(driver) {
    super(driver);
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

  steer(x, y) { return this.put(x, y); }
  touchAt(x, y) { return this.put(x, y); }

  // Search: the finger on the ghost of mode 1 until it is located, then lifted.
  async search() {
    await super.search();
    await this.lift();
    await this.d.frames(1);
  }

  // The finger down on the ghost: it fires and catches.
  async catchGhost(g) {
    await this.put(g.x, g.y);
  }

  async fightStep(target, cooled) {
    if (this.down && cooled) {
      await this.lift(); // overheated and cooled: a new press fires again
      await this.d.frames(1);
    } else {
      await this.put(target.x, target.y);
    }
  }
}

// The page played by one finger: every touch also places the cursors, as the page does while no
// tilt comes. A press that would land on anything but the game (a notice's button) fails the
// run rather than quietly not reaching the game.
export class FingerPageDriver extends ScriptDriver {
  async press(x, y) {
    const p = await this.phone.toCss(x, y);
    const on = await this.phone.run(({ px, py }) => {
      const el = document.elementFromPoint(px, py);
      return el ? el.id || el.tagName : null;
    }, { px: p.x, py: p.y });
    if (on !== 'game') throw new Error(`a press at ${x},${y} would land on #${on}, not on the game`);
    this.record(`pointer ${x} ${y}`, `press ${x} ${y}`);
    await this.phone.touchDown(x, y);
  }
  async move(x, y) {
    this.record(`pointer ${x} ${y}`, `move ${x} ${y}`);
    await this.phone.touchMove(x, y);
  }
}
