// Coming back to a hunt: after the page was hidden (another app, a locked screen) the hunt
// waits under "Paused", over its dimmed last frame, until the player taps, as the desktop
// waits for a click after losing the focus; the phone may be held quite differently by then.
// Whether it waits is the game's session policy (in the module); this is the tap. The tap that
// resumes is the page's, not the game's: it goes down while the game is paused, so the input
// never passes it on (nor its lifting), and the hunt goes on as it stood.
export class ComeBack {
  constructor(game) {
    this.m = game;
    this.tapStarted = false;
    this.needsDrawing = false; // the paused picture is not on the screen yet
  }

  waiting() { return this.m._gh_session_waiting_for_tap() !== 0; }

  // The page was hidden; what the session answers is the page's to do.
  pageHidden(touchDevice) {
    const wasWaiting = this.waiting();
    const what = this.m._gh_session_hidden(1, touchDevice ? 1 : 0);
    if (this.waiting() && !wasWaiting) this.needsDrawing = true;
    return what;
  }

  // onScreen: whether the page can be played now (shown, upright); resumed: given the
  // session's answer once the resuming tap has lifted. Listened to before the input's own
  // handlers see the tap.
  attach(onScreen, resumed) {
    window.addEventListener('pointerdown', () => {
      if (this.waiting() && onScreen()) this.tapStarted = true;
    }, true);
    window.addEventListener('pointerup', () => {
      if (!this.waiting() || !this.tapStarted || !onScreen()) return;
      this.tapStarted = false;
      resumed(this.m._gh_session_tapped());
    }, true);
  }
}
