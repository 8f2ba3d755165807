// The notice over the top of the game about tilt steering: what the touch that asked for
// motion access did, and, while no tilt comes, that the finger steers, with an "Allow motion"
// button wherever asking again can help. Only the button takes touches; the rest of the screen
// stays the game's.
const NOTICE_MS = 15000;

const FINGER_HINT = 'The cursor follows your finger; keep it down to fire.';
const SAFARI_HINT = 'Safari keeps a refusal: allow Motion & Orientation Access under aA > Website Settings ' +
  '(or Settings > Apps > Safari), then reload.';

// why -> [the one line of what happens, the small line under it, whether asking again can help]
const TEXTS = {
  asking: ['That {input} asked for motion access, for tilt.', '', false],
  denied: ['Motion access refused: your finger steers.', FINGER_HINT, true],
  failed: ['Motion access failed: your finger steers.', FINGER_HINT, true],
  silent: ['No tilt readings: your finger steers.', FINGER_HINT + ' Android: allow Motion sensors in the site\'s settings.', false],
  'silent-granted': ['No tilt readings: your finger steers.', FINGER_HINT, false],
  insecure: ['Tilt needs an https:// page: your finger steers.', FINGER_HINT, false],
};

export class MotionNotice {
  constructor(element, onAllow) {
    this.el = element;
    this.message = element.querySelector('.message');
    this.hint = element.querySelector('.small');
    this.button = element.querySelector('button');
    this.timer = 0;
    this.button.addEventListener('click', (e) => {
      e.preventDefault();
      onAllow();
    });
    // The button's own touches and clicks are not the game's.
    for (const type of ['touchstart', 'touchmove', 'touchend', 'mousedown', 'mousemove', 'mouseup']) {
      this.button.addEventListener(type, (e) => e.stopPropagation());
    }
  }

  // Shown for long enough to read, then folded away; the button stays while it can help.
  // input: what asked ('touch', 'click', 'key'); refusals: how many times access was refused.
  show(why, { input = 'touch', refusals = 0 } = {}) {
    const [message, hint, askAgain] = TEXTS[why];
    this.message.textContent = message.replace('{input}', input);
    this.hint.textContent = why === 'denied' && refusals > 1 ? SAFARI_HINT : hint;
    this.hint.hidden = !this.hint.textContent;
    this.button.hidden = !askAgain;
    this.el.dataset.why = why;
    this.el.classList.remove('folded');
    this.el.hidden = false;
    clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      if (askAgain) this.el.classList.add('folded');
      else this.el.hidden = true;
    }, NOTICE_MS);
  }

  hide() {
    clearTimeout(this.timer);
    this.el.hidden = true;
  }
}
