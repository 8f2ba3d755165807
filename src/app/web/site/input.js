// The player's input, as the desktop takes it and as a phone gives it: the first finger is the
// touch (through the letterbox), the mouse places the cursors and its button is a touch, the
// phone's tilt comes from its orientation (or motion) sensor, Backspace and Escape are the
// back key, and the debug keys reach the game only when the page is asked for them.
const STANDARD_GRAVITY = 9.80665;
const DEG = Math.PI / 180;
// The browser's key names and the game's (its scripts' names for them).
const DEBUG_KEYS = { q: 'Q', a: 'A', r: 'R', 1: '1', 2: '2', 3: '3', 4: '4' };
// A touch device that has given no tilt reading this long after it could has no sensor we
// can read (or a browser that keeps it from the page).
const SENSOR_GRACE_MS = 2500;
const NOTICE_MS = 15000;

function clamp(v, lo, hi) { return v < lo ? lo : v > hi ? hi : v; }

function screenAngle() {
  const o = screen.orientation;
  if (o && typeof o.angle === 'number') return o.angle;
  return typeof window.orientation === 'number' ? window.orientation : 0;
}

// The tilt as the game reads it: gravity along the screen's x and the device's z in g, as a
// phone's accelerometer reports it (flat, face up: x 0, z 1; right edge down: x negative),
// from the orientation angles. A screen turned by the system turns the x axis with it.
export function tiltFromOrientation(betaDeg, gammaDeg, angleDeg) {
  const b = betaDeg * DEG, g = gammaDeg * DEG, a = angleDeg * DEG;
  const ax = -Math.cos(b) * Math.sin(g);
  const ay = Math.sin(b);
  const az = Math.cos(b) * Math.cos(g);
  return { x: ax * Math.cos(a) - ay * Math.sin(a), z: az };
}

export function tiltFromMotion(gx, gy, gz, angleDeg) {
  const a = angleDeg * DEG;
  const x = gx / STANDARD_GRAVITY, y = gy / STANDARD_GRAVITY;
  return { x: clamp(x * Math.cos(a) - y * Math.sin(a), -1, 1), z: clamp(gz / STANDARD_GRAVITY, -1, 1) };
}

export class Input {
  constructor({ game, view, canvas, sounds, debugKeys, keySlot, isPaused }) {
    this.m = game;
    this.keySlot = keySlot; // the game's slot for a key name, -1 for none
    this.view = view;
    this.canvas = canvas;
    this.sounds = sounds;
    this.debugKeys = debugKeys;
    this.back = keySlot('Backspace');
    this.isPaused = isPaused;
    this.finger = null;       // the identifier of the finger that is the touch
    this.withheld = null;     // the finger whose touch asked for motion access
    this.orientationSeen = false;
    this.motionSeen = false;
    this.permission = 'none'; // none | asking | granted | denied
    this.motionNotice = document.getElementById('motion-notice');
    this.sensorTimer = 0;
    this.noticeTimer = 0;
  }

  // A phone or a tablet: a finger is the main pointer. (A laptop with a touch screen has a
  // fine main pointer and is not asked to turn upright.)
  get touchDevice() {
    if (window.matchMedia) return window.matchMedia('(pointer: coarse)').matches;
    return navigator.maxTouchPoints > 0;
  }

  attach() {
    const opts = { passive: false };
    this.canvas.addEventListener('touchstart', (e) => this.touchStart(e), opts);
    window.addEventListener('touchmove', (e) => this.touchMove(e), opts);
    window.addEventListener('touchend', (e) => this.touchEnd(e), opts);
    window.addEventListener('touchcancel', (e) => this.touchEnd(e), opts);
    this.canvas.addEventListener('mousedown', (e) => this.mouseDown(e));
    window.addEventListener('mousemove', (e) => this.mouseMove(e));
    window.addEventListener('mouseup', (e) => this.mouseUp(e));
    window.addEventListener('keydown', (e) => this.key(e, true));
    window.addEventListener('keyup', (e) => this.key(e, false));
    // No long-press menu, no pinch zoom, no double-tap zoom, no selection.
    document.addEventListener('contextmenu', (e) => e.preventDefault());
    document.addEventListener('gesturestart', (e) => e.preventDefault());
    document.addEventListener('dblclick', (e) => e.preventDefault());
    document.addEventListener('selectstart', (e) => e.preventDefault());
    // Listen from the start even where access must be asked for: a browser that offers the
    // question but already sends readings (Chrome on Android) is never asked, so its first
    // touch reaches the game. iOS sends nothing until access is granted.
    this.attachSensors();
    if (this.needsPermission()) {
      this.permission = 'ask';
    } else {
      this.listenToSensors();
    }
  }

  needsPermission() {
    const O = window.DeviceOrientationEvent, M = window.DeviceMotionEvent;
    return (O && typeof O.requestPermission === 'function') ||
           (M && typeof M.requestPermission === 'function');
  }

  attachSensors() {
    if (this.sensorsAttached) return;
    this.sensorsAttached = true;
    window.addEventListener('deviceorientation', (e) => this.orientation(e));
    window.addEventListener('devicemotion', (e) => this.motion(e));
  }

  // Readings are expected from now on: say so if none come on a touch device.
  listenToSensors() {
    this.attachSensors();
    if (this.touchDevice) {
      clearTimeout(this.sensorTimer);
      this.sensorTimer = setTimeout(() => {
        if (!this.orientationSeen && !this.motionSeen) this.showMotionNotice();
      }, SENSOR_GRACE_MS);
    }
  }

  // Shown over the top of the game, letting every touch through to it, for long enough to read.
  showMotionNotice() {
    this.motionNotice.hidden = false;
    clearTimeout(this.noticeTimer);
    this.noticeTimer = setTimeout(() => { this.motionNotice.hidden = true; }, NOTICE_MS);
  }

  // iOS: motion access is granted only from a touch; the touch that asks is kept from the
  // game, so Play is not pressed under the dialog.
  askPermission() {
    this.permission = 'asking';
    const O = window.DeviceOrientationEvent, M = window.DeviceMotionEvent;
    const ask = O && typeof O.requestPermission === 'function' ? O.requestPermission() : M.requestPermission();
    Promise.resolve(ask).then((answer) => {
      this.permission = answer === 'granted' ? 'granted' : 'denied';
    }, () => {
      this.permission = 'denied';
    }).then(() => {
      if (this.permission === 'granted') {
        this.listenToSensors();
      } else {
        this.showMotionNotice();
      }
    });
  }

  orientation(e) {
    if (e.beta == null || e.gamma == null) return; // a browser without the sensor says so
    this.orientationSeen = true;
    this.motionNotice.hidden = true;
    const t = tiltFromOrientation(e.beta, e.gamma, screenAngle());
    this.m._gh_tilt(t.x, t.z);
  }

  motion(e) {
    if (this.orientationSeen) return; // the orientation sensor is preferred where it reads
    const g = e.accelerationIncludingGravity;
    if (!g || g.x == null || g.y == null || g.z == null) return;
    this.motionSeen = true;
    this.motionNotice.hidden = true;
    const t = tiltFromMotion(g.x, g.y, g.z, screenAngle());
    this.m._gh_tilt(t.x, t.z);
  }

  playX(clientX) { return this.view.toPlayX(clientX); }
  playY(clientY) { return this.view.toPlayY(clientY); }

  // --- touch ---
  touchStart(e) {
    e.preventDefault();
    this.sounds.unlock();
    this.m._gh_pointer(0, 0, 0); // a finger: the tilt steers, not a pointer
    for (const t of e.changedTouches) {
      if (this.permission === 'ask' && (this.orientationSeen || this.motionSeen)) {
        this.permission = 'granted'; // readings already arrive: nothing to ask
        this.listenToSensors();
      }
      if (this.permission === 'ask') {
        this.withheld = t.identifier;
        this.askPermission();
        continue;
      }
      if (this.permission === 'asking') continue;
      if (this.isPaused()) continue; // a touch while paused would fire on the first frame after
      if (this.finger === null && !this.m._gh_touch_is_down()) {
        this.finger = t.identifier;
        this.m._gh_touch_down(this.playX(t.clientX), this.playY(t.clientY));
      }
    }
  }

  touchMove(e) {
    if (e.target === this.canvas || this.finger !== null) e.preventDefault();
    for (const t of e.changedTouches)
      if (t.identifier === this.finger) this.m._gh_touch_move(this.playX(t.clientX), this.playY(t.clientY));
  }

  touchEnd(e) {
    if (e.target === this.canvas) e.preventDefault();
    this.sounds.unlock(); // older iOS lets audio start only on a touch's end
    for (const t of e.changedTouches) {
      if (t.identifier === this.withheld) this.withheld = null;
      if (t.identifier !== this.finger) continue;
      this.m._gh_touch_move(this.playX(t.clientX), this.playY(t.clientY));
      this.m._gh_touch_up();
      this.finger = null;
    }
  }

  // --- mouse: the desktop's pointer ---
  mouseAt(e) {
    const x = this.playX(e.clientX), y = this.playY(e.clientY);
    this.m._gh_touch_move(x, y);
    // Past the play area's edge (on a bar, out of the window) the cursors stay at that edge.
    this.m._gh_pointer(1, clamp(x, 0, 480), clamp(y, 0, 800));
  }

  mouseDown(e) {
    if (e.button !== 0) return;
    e.preventDefault();
    this.sounds.unlock();
    if (this.isPaused()) return;
    this.mouseAt(e);
    // Anywhere in the window, as a finger: on a bar it is a touch outside every button.
    if (this.finger === null) this.m._gh_touch_down(this.playX(e.clientX), this.playY(e.clientY));
  }

  mouseMove(e) {
    if (this.finger !== null) return;
    this.mouseAt(e);
  }

  mouseUp(e) {
    if (e.button !== 0 || this.finger !== null) return;
    this.mouseAt(e);
    this.m._gh_touch_up();
  }

  // --- keys ---
  key(e, down) {
    let k = -1;
    if (e.key === 'Backspace' || e.key === 'Escape') k = this.back;
    else if (this.debugKeys && e.key && DEBUG_KEYS[e.key.toLowerCase()] !== undefined) k = this.keySlot(DEBUG_KEYS[e.key.toLowerCase()]);
    if (k < 0) return;
    e.preventDefault();
    if (down) this.sounds.unlock();
    if (e.repeat) return;
    if (down && this.isPaused()) return;
    this.m._gh_key(k, down ? 1 : 0);
  }

  // The system's back gesture: the back key for one frame.
  backKey() {
    this.m._gh_key(this.back, 1);
    this.m._gh_key(this.back, 0);
  }

  // The page was hidden or turned: nothing stays held.
  releaseAll() {
    this.finger = null;
    this.m._gh_release_all();
  }
}
