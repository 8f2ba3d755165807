// Plays a whole hunt as a player holding a phone does: tilt steers the cursors, touches press.
// It steers by watching the game's state dump (the phases are HuntPlayer's), but through the
// tilt table instead of the desktop's pointer, so its moves are ones a phone can send.
//
// A driver gives: state() (the simulator's `dump state`), tilt(tx, tz) in hundredths of g,
// press(x, y), release(), frames(n). The same bot drives the native simulator and the page, so
// a hunt played in the browser has a simulator script that replays it exactly.

import { HuntPlayer } from './hunt_player.mjs';
import { tiltToward } from './tilt.mjs';

export class HuntBot extends HuntPlayer {
  wallLeft = 40;
  wallRight = 440;

  constructor(driver) {
    super(driver);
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

  steer(x, y) { return this.aimAt(x, y); }
  touchAt(x, y) { return this.press(x, y); }
  lift() { return this.release(); }

  // The fight, then the trigger let go once the ghost is captured.
  async fight(onFrame) {
    await super.fight(onFrame);
    await this.release();
  }

  // From boot to the title at rest, with the phone held in the search's reading range.
  async toTitle() {
    await this.aimAt(240, 400);
    await this.d.frames(3);
  }

  async catchGhost(g) {
    await this.aimAt(g.x, g.y);
    await this.d.frames(1);
    await this.press(240, 400);
  }

  // Tilt aims; the touch stays down except to let an overheated blaster cool and fire anew.
  async fightStep(target, cooled) {
    await this.aimAt(target.x, target.y);
    if (this.held && cooled) {
      await this.release();
      await this.d.frames(1);
    } else if (!this.held) {
      await this.press(240, 400);
    }
  }
}
