// The player's input, as the desktop takes it and as a phone gives it: the first finger is the
// touch (through the letterbox), the mouse places the cursors and its button is a touch, the
// phone's tilt comes from its orientation (or motion) sensor, Backspace and Escape are the
// back key, and the debug keys reach the game only when the page is asked for them. Where no
// tilt comes (access refused, no sensor, a plain-HTTP page) a finger steers as the mouse does.
import { MotionNotice } from './motion_notice.js';

const STANDARD_GRAVITY = 9.80665;
const DEG = Math.PI / 180;
// The browser's key names and the game's (its scripts' names for them).
const DEBUG_KEYS = { q: 'Q', a: 'A', r: 'R', 1: '1', 2: '2', 3: '3', 4: '4' };
// A device that has given no tilt reading this long after it could has no sensor we can read
// (or a browser that keeps it from the page).
const SENSOR_GRACE_MS = 2500;
// Keys that give no user activation, so cannot ask for motion access.
const NOT_ACTIVATING_KEYS = new Set(['Escape', 'Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'Fn']);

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
    this.mouseWithheld = false; // the mouse press that asked for motion access
    this.withheldKey = null;  // the key whose press asked for it
    this.orientationSeen = false;
    this.motionSeen = false;
    // none (nothing to ask) | ask | asking | granted | denied | failed | insecure
    this.permission = 'none';
    this.refusals = 0;
    // Without tilt readings a finger steers as the desktop's mouse does: it places the cursors.
    this.fingerSteers = false;
    this.notice = new MotionNotice(document.getElementById('motion-notice'), () => this.askPermission());
    this.sensorTimer = 0;
  }

  // A phone or a tablet: a finger is the main pointer. (A laptop with a touch screen has a
  // fine main pointer and is not asked to turn upright.)
  get touchDevice() {
    if (window.matchMedia) return window.matchMedia('(pointer: coarse)').matches;
    return navigator.maxTouchPoints > 0;
  }

  get tiltSteers() { return this.orientationSeen || this.motionSeen; }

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
    // No long-press menu, no double-tap zoom, no selection; pinch zoom stays off the game
    // itself (touch-action and the touch handlers) but not off the page.
    document.addEventListener('contextmenu', (e) => e.preventDefault());
    document.addEventListener('gesturestart', (e) => e.preventDefault());
    document.addEventListener('dblclick', (e) => e.preventDefault());
    document.addEventListener('selectstart', (e) => e.preventDefault());
    // Listen from the start even where access must be asked for: a browser that offers the
    // question but already sends readings (Chrome on Android) is never asked, so its first
    // touch reaches the game. iOS sends nothing until access is granted.
    this.attachSensors();
    if (!window.isSecureContext) {
      // The sensors are for secure pages only (a phone opening a LAN address over plain
      // HTTP): nothing to ask, nothing will come.
      this.permission = 'insecure';
      this.steerByFinger('insecure');
    } else if (this.needsPermission() && this.touchDevice) {
      // Asked on a device held in the hand only: on a desktop that offers the question the
      // mouse steers, and its first click goes to the game.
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

  // Whether the input now arriving should ask for motion access rather than reach the game.
  shouldAsk() {
    this.skipAskingIfReading();
    return this.permission === 'ask';
  }

  attachSensors() {
    if (this.sensorsAttached) return;
    this.sensorsAttached = true;
    window.addEventListener('deviceorientation', (e) => this.orientation(e));
    window.addEventListener('devicemotion', (e) => this.motion(e));
  }

  // Readings are expected from now on: a finger steers if none come.
  listenToSensors() {
    this.attachSensors();
    clearTimeout(this.sensorTimer);
    this.sensorTimer = setTimeout(() => {
      if (!this.tiltSteers) this.steerByFinger(this.permission === 'granted' ? 'silent-granted' : 'silent');
    }, SENSOR_GRACE_MS);
  }

  // No tilt to steer by: the finger places the cursors, and a player holding the device is
  // told so (a laptop's touch screen simply steers).
  steerByFinger(why) {
    if (this.tiltSteers) return;
    this.fingerSteers = true;
    if (this.touchDevice) this.notice.show(why, { refusals: this.refusals });
  }

  // The first readings take the steering back from the finger.
  tiltArrived() {
    clearTimeout(this.sensorTimer);
    if (this.permission !== 'none') this.permission = 'granted';
    this.fingerSteers = false;
    this.m._gh_pointer(0, 0, 0);
    this.notice.hide();
  }

  // Readings already arrive where the browser offers the question (Chrome): nothing to ask.
  skipAskingIfReading() {
    if (this.permission === 'ask' && this.tiltSteers) this.permission = 'granted';
  }

  // iOS grants motion access only during a user activation: the end of a touch, a click, a key
  // (never a touch's start). The input that asks is kept from the game, so Play is not pressed
  // under the system's prompt; the notice says what it did.
  askPermission(input = 'touch') {
    if (this.permission === 'asking') return;
    this.permission = 'asking';
    this.notice.show('asking', { input });
    const O = window.DeviceOrientationEvent, M = window.DeviceMotionEvent;
    let ask;
    try {
      ask = O && typeof O.requestPermission === 'function' ? O.requestPermission() : M.requestPermission();
    } catch (e) {
      ask = Promise.reject(e);
    }
    Promise.resolve(ask).then((answer) => (answer === 'granted' ? 'granted' : 'denied'), (e) => {
      console.warn('ghosthunt: motion access could not be asked: ' + (e && e.name ? e.name : e));
      return 'failed';
    }).then((outcome) => {
      if (this.tiltSteers) return; // readings came meanwhile: tilt steers already
      this.permission = outcome;
      if (outcome === 'denied') this.refusals++;
      if (outcome === 'granted') {
        this.notice.hide();
        this.listenToSensors();
      } else {
        this.steerByFinger(outcome);
      }
    });
  }

  orientation(e) {
    if (e.beta == null || e.gamma == null) return; // a browser without the sensor says so
    const first = !this.tiltSteers;
    this.orientationSeen = true;
    if (first) this.tiltArrived();
    const t = tiltFromOrientation(e.beta, e.gamma, screenAngle());
    this.m._gh_tilt(t.x, t.z);
  }

  motion(e) {
    if (this.orientationSeen) return; // the orientation sensor is preferred where it reads
    const g = e.accelerationIncludingGravity;
    if (!g || g.x == null || g.y == null || g.z == null) return;
    const first = !this.tiltSteers;
    this.motionSeen = true;
    if (first) this.tiltArrived();
    const t = tiltFromMotion(g.x, g.y, g.z, screenAngle());
    this.m._gh_tilt(t.x, t.z);
  }

  playX(clientX) { return this.view.toPlayX(clientX); }
  playY(clientY) { return this.view.toPlayY(clientY); }

  // Where the finger is, the cursors are, when the finger steers; otherwise the tilt steers.
  steerTo(x, y) {
    if (this.fingerSteers) this.m._gh_pointer(1, clamp(x, 0, 480), clamp(y, 0, 800));
  }

  // --- touch ---
  touchStart(e) {
    e.preventDefault();
    this.sounds.unlock();
    // A finger: the tilt steers, not a mouse's pointer (unless the finger steers itself).
    if (!this.fingerSteers) this.m._gh_pointer(0, 0, 0);
    // A touch while access is to be asked or being asked is not the game's: it asks at its end.
    if (this.shouldAsk() || this.permission === 'asking') return;
    if (this.isPaused()) return; // a touch while paused would fire on the first frame after
    for (const t of e.changedTouches) {
      if (this.finger === null && !this.m._gh_touch_is_down()) {
        this.finger = t.identifier;
        const x = this.playX(t.clientX), y = this.playY(t.clientY);
        this.steerTo(x, y);
        this.m._gh_touch_down(x, y);
      }
    }
  }

  touchMove(e) {
    if (e.target === this.canvas || this.finger !== null) e.preventDefault();
    for (const t of e.changedTouches) {
      if (t.identifier !== this.finger) continue;
      const x = this.playX(t.clientX), y = this.playY(t.clientY);
      this.steerTo(x, y);
      this.m._gh_touch_move(x, y);
    }
  }

  touchEnd(e) {
    if (e.target === this.canvas) e.preventDefault();
    this.sounds.unlock(); // older iOS lets audio start only on a touch's end
    // The end of a touch is a user activation (its start is not): the moment to ask.
    if (e.type === 'touchend' && this.shouldAsk()) this.askPermission();
    for (const t of e.changedTouches) {
      if (t.identifier !== this.finger) continue;
      const x = this.playX(t.clientX), y = this.playY(t.clientY);
      this.steerTo(x, y);
      this.m._gh_touch_move(x, y);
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
    // A tablet's mouse: its press is a user activation, and asks as a touch's end does.
    if (this.shouldAsk()) {
      this.mouseWithheld = true;
      this.askPermission('click');
      return;
    }
    if (this.permission === 'asking') return;
    if (this.isPaused()) return;
    this.mouseAt(e);
    // Anywhere in the window, as a finger: on a bar it is a touch outside every button.
    if (this.finger === null) this.m._gh_touch_down(this.playX(e.clientX), this.playY(e.clientY));
  }

  mouseMove(e) {
    if (this.finger !== null || this.mouseWithheld) return;
    this.mouseAt(e);
  }

  mouseUp(e) {
    if (e.button !== 0 || this.finger !== null) return;
    if (this.mouseWithheld) {
      this.mouseWithheld = false;
      return;
    }
    this.mouseAt(e);
    this.m._gh_touch_up();
  }

  // --- keys ---
  key(e, down) {
    if (down && !e.repeat && !NOT_ACTIVATING_KEYS.has(e.key) && this.shouldAsk()) {
      this.withheldKey = e.key;
      this.askPermission('key');
    }
    let k = -1;
    if (e.key === 'Backspace' || e.key === 'Escape') k = this.back;
    else if (this.debugKeys && e.key && DEBUG_KEYS[e.key.toLowerCase()] !== undefined) k = this.keySlot(DEBUG_KEYS[e.key.toLowerCase()]);
    const asked = this.withheldKey !== null && e.key === this.withheldKey;
    if (asked && !down) this.withheldKey = null; // the key that asked is not the game's, down or up
    if (k < 0) return;
    e.preventDefault();
    if (down) this.sounds.unlock();
    if (asked || e.repeat) return;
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
