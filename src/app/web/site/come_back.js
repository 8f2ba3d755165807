// Coming back to a hunt: after the page was hidden (another app, a locked screen) the hunt
// waits under "Paused", over its dimmed last frame, until the player taps, as the desktop
// waits for a click after losing the focus; the phone may be held quite differently by then.
// The tap that resumes is the page's, not the game's: it goes down while the game is paused,
// so the input never passes it on (nor its lifting), and the hunt goes on as it stood.
export class ComeBack {
  constructor(game, touchDevice) {
    this.m = game;
    this.touchDevice = touchDevice; // () => whether a finger is the main pointer
    this.waitingForTap = false;
    this.tapStarted = false;
    this.needsDrawing = false; // the paused picture is not on the screen yet
  }

  waiting() { return this.waitingForTap; }

  // The page was hidden: in a hunt, it waits for a tap once it shows again.
  pageHidden(inHunt) {
    if (!inHunt || this.waitingForTap) return;
    this.waitingForTap = true;
    this.needsDrawing = true;
    this.m._gh_show_paused(this.touchDevice() ? 1 : 2);
  }

  // onScreen: whether the page can be played now (shown, upright); resumed: called after the
  // resuming tap has lifted. Listened to before the input's own handlers see the tap.
  attach(onScreen, resumed) {
    window.addEventListener('pointerdown', () => {
      if (this.waitingForTap && onScreen()) this.tapStarted = true;
    }, true);
    window.addEventListener('pointerup', () => {
      if (!this.waitingForTap || !this.tapStarted || !onScreen()) return;
      this.tapStarted = false;
      this.waitingForTap = false;
      this.m._gh_show_paused(0);
      resumed();
    }, true);
  }
}
