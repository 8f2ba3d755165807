// The game's sounds through WebAudio: every sound decoded at start-up (those a hunt's first
// seconds need before the rest, FIRST_SOUNDS), one voice per sound name
// (playing a sound again restarts it), loops played over their middle cycle between loopStart
// and loopEnd so the seam never shows. A stopped sound fades out briefly, as on the desktop:
// cutting a wave mid-swing clicks.
const STOP_FADE = 0.015; // seconds
// What a hunt plays in its first seconds: the meter's beep (its first comes 23 frames after
// Play) and the mode switch. The blaster's sounds come tens of seconds later.
export const FIRST_SOUNDS = ['snd_beep', 'snd_swap'];

function decode(ctx, data) {
  // The callback form as well: older Safari has no promise from decodeAudioData.
  return new Promise((resolve, reject) => {
    const p = ctx.decodeAudioData(data, resolve, reject);
    if (p && p.then) p.then(resolve, reject);
  });
}

export class Sounds {
  constructor(assets, base) {
    this.base = base;
    this.list = assets.sounds || {};
    this.buffers = new Map();
    this.voices = new Map(); // name -> { source, gain }
    this.ctx = null;
    this.hasAudio = Boolean(window.AudioContext || window.webkitAudioContext);
    this.started = new Promise((resolve) => { this.startedResolve = resolve; });
    this.paused = false;
  }

  // Opens the audio output, once: the page does so when the title is on the screen (opening it
  // holds the main thread for a long while on a slow phone, which the first frame should not
  // wait on), or a touch before that does. Sounds fetched before it are decoded after it.
  start() {
    if (this.ctx || !this.hasAudio) return;
    const Ctx = window.AudioContext || window.webkitAudioContext;
    this.ctx = new Ctx();
    if (this.paused) this.ctx.suspend().catch(() => {});
    this.startedResolve();
  }

  // Fetches and decodes the sounds named (every sound by default), each once however often
  // asked; settles when all of them are in or have failed (a failure is reported, not thrown).
  load(names = Object.keys(this.list)) {
    if (!this.hasAudio) return Promise.resolve();
    this.loading = this.loading || new Map();
    return Promise.all(names.filter((name) => this.list[name]).map((name) => {
      if (!this.loading.has(name)) this.loading.set(name, this.fetchOne(name, this.list[name]));
      return this.loading.get(name);
    }));
  }

  async fetchOne(name, s) {
    try {
      const res = await fetch(this.base + s.file);
      if (!res.ok) throw new Error(res.status + ' ' + res.statusText);
      const data = await res.arrayBuffer();
      await this.started;
      this.buffers.set(name, await decode(this.ctx, data));
    } catch (e) {
      console.warn('ghosthunt: cannot load sound ' + name + ': ' + e);
    }
  }

  // Browsers start audio only from a touch, a click or a key: called from those handlers.
  unlock() {
    this.start();
    if (this.ctx && this.ctx.state === 'suspended' && !this.paused) this.ctx.resume().catch(() => {});
  }

  pause() {
    this.paused = true;
    if (this.ctx) this.ctx.suspend().catch(() => {});
  }

  resume() {
    this.paused = false;
    if (this.ctx) this.ctx.resume().catch(() => {});
  }

  play(name, loop) {
    const buffer = this.buffers.get(name);
    if (!buffer) return;
    this.halt(name);
    const ctx = this.ctx;
    const source = ctx.createBufferSource();
    source.buffer = buffer;
    const gain = ctx.createGain();
    source.connect(gain).connect(ctx.destination);
    const s = this.list[name] || {};
    let offset = 0;
    if (loop) {
      source.loop = true;
      if (s.loopEnd > s.loopStart) {
        source.loopStart = s.loopStart;
        source.loopEnd = s.loopEnd;
        offset = s.loopStart;
      }
    }
    const voice = { source, gain };
    source.onended = () => {
      if (this.voices.get(name) === voice) this.voices.delete(name);
    };
    this.voices.set(name, voice);
    source.start(0, offset);
  }

  halt(name) {
    const v = this.voices.get(name);
    if (!v) return;
    this.voices.delete(name);
    try { v.source.stop(); } catch (e) { /* not started or already stopped */ }
  }

  stop(name) {
    const v = this.voices.get(name);
    if (!v) return;
    this.voices.delete(name);
    const t = this.ctx.currentTime;
    v.gain.gain.setValueAtTime(v.gain.gain.value, t);
    v.gain.gain.linearRampToValueAtTime(0, t + STOP_FADE);
    try { v.source.stop(t + STOP_FADE + 0.005); } catch (e) { /* already stopped */ }
  }
}
