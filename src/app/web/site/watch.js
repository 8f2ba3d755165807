// Watching a hunt and sharing one. The game's script of the session is kept as it is played
// (web_share.cpp); on the results screen the page offers "Share this hunt" and "Watch again",
// on the title "Watch your best". Watching boots the game from the script's own seed and
// records and feeds it the script's input, so every screen, the time at the end included, is
// the one the replay produces. A replay never writes the viewer's records; its sound and
// vibration stay off unless the viewer asks.

import { BEST_ITEM, LinkError, LINK_PROBLEMS, linkField, linkFor, readBest, saveBest, scriptFromField } from './share.js';

// Read by the page's host calls: while a replay runs, what the game saves goes nowhere, and it
// is heard and felt only when the viewer asked.
export const watchGate = { active: false, sound: false };

// A seed for the player's own game: any 64-bit number, as unpredictable as an unseeded game.
export function freshSeed() {
  const [hi, lo] = crypto.getRandomValues(new Uint32Array(2));
  return ((BigInt(hi) << 32n) | BigInt(lo)).toString();
}

// gh_replay_open's answers.
const OPEN_PROBLEMS = [null, 'unreadable', 'version', 'noSeed', 'tooLong', 'neverFinishes'];
// A hunt's results are shared once their texts have slid in and the prompt rests.
const RESULTS_SETTLE_FRAMES = 60;

export class Sharing {
  // bootOwn(): boots the player's own game (their records, a fresh seed).
  constructor({ m, withBytes, bootOwn, keepEvents, onReboot }) {
    this.m = m;
    this.withBytes = withBytes;
    this.bootOwn = bootOwn;
    this.keepEvents = keepEvents;
    this.onReboot = onReboot; // after the game was booted afresh: the page's clock, its drawing
    this.bar = document.getElementById('share-bar');
    this.mark = document.getElementById('replay-mark');
    this.notice = document.getElementById('share-notice');
    this.buttons = {};
    for (const b of this.bar.querySelectorAll('button')) this.buttons[b.dataset.action] = b;
    this.resultsSince = -1;    // the frame the results' prompt came, while it is up
    this.frame = 0;
    this.link = null;          // the link of the hunt on the results screen, once made
    this.lastScript = null;    // its script
    this.bestSettles = -1;     // the frame the best hunt's script is kept again, settled
    this.recordsSaved = false; // the records' save of this frame went through
    this.offerPlay = false;
    this.watched = null;       // the script being watched (for "Watch again")
    this.lastProblem = null;
    this.hasBest = readBest() !== null; // looked up once, not every frame
    this.shown = null;         // what the controls show, as update() last set them
  }

  attach() {
    const on = (action, fn) => this.buttons[action].addEventListener('click', (e) => {
      e.preventDefault();
      fn();
    });
    on('share', () => this.share());
    on('again', () => this.watchAgain());
    on('best', () => { const best = readBest(); if (best) this.watchText(best); });
    on('play', () => this.playYourself());
    on('sound', () => {
      watchGate.sound = !watchGate.sound;
      this.update();
    });
    this.notice.querySelector('button').addEventListener('click', (e) => {
      e.preventDefault();
      this.notice.hidden = true;
      if (watchGate.active) this.playYourself();
    });
    // While watching, a touch or a key offers the way back to the player's own game.
    const offer = (e) => {
      if (!watchGate.active || this.bar.contains(e.target)) return;
      this.offerPlay = true;
      this.update();
    };
    window.addEventListener('pointerdown', offer, true);
    window.addEventListener('keydown', offer, true);
    window.addEventListener('hashchange', () => this.openFromLocation());
  }

  // The host's records save, through here: nothing is written while a replay runs.
  recordsSave(text, save) {
    if (watchGate.active) return true;
    this.recordsSaved = save(text);
    return this.recordsSaved;
  }

  // For the tests: whether a replay runs, whether it is over, and the last link refused.
  status() {
    return { active: watchGate.active, done: watchGate.active && this.m._gh_replay_done() !== 0, problem: this.lastProblem };
  }

  script() { return this.m.UTF8ToString(this.m._gh_record_script()); }

  // After the frames of each tick, with the frame number reached.
  afterFrames(frame) {
    const m = this.m;
    if (!watchGate.active) {
      // The records' own rule made a new best, and the records were saved: this hunt is kept
      // (and kept again once its results have settled, so that its replay shows them).
      if (m._gh_record_new_best() && this.recordsSaved) {
        this.keepBest(this.script());
        this.bestSettles = frame + RESULTS_SETTLE_FRAMES;
      }
      this.recordsSaved = false;
      const atResults = m._gh_results_shown() !== 0;
      if (!atResults) this.resultsSince = -1;
      else if (this.resultsSince < 0) {
        this.resultsSince = frame;
        this.link = null;
      }
      if (this.bestSettles >= 0 && (!atResults || frame >= this.bestSettles)) {
        if (atResults) this.keepBest(this.script());
        this.bestSettles = -1;
      }
      if (this.resultsSettled(frame) && this.link === null) this.makeLink();
    }
    this.update(frame);
  }

  resultsSettled(frame) { return this.resultsSince >= 0 && frame - this.resultsSince >= RESULTS_SETTLE_FRAMES; }

  keepBest(text) {
    if (text && saveBest(text)) this.hasBest = true;
  }

  async makeLink() {
    const text = this.script();
    if (!text) return;
    this.link = '';
    this.lastScript = text;
    try {
      this.link = await linkFor(new TextEncoder().encode(text), location.href);
    } catch (e) {
      console.warn('ghosthunt: no link for this hunt: ' + e.message);
    }
    this.update();
  }

  // Which controls show: on the results, sharing; on the title, the best hunt; while watching,
  // the replay's mark and, once touched or over, the way back.
  update(frame = this.frame) {
    this.frame = frame;
    const m = this.m;
    const watching = watchGate.active;
    const done = watching && m._gh_replay_done() !== 0;
    const results = !watching && this.resultsSettled(frame) && Boolean(this.link);
    const title = !watching && m._gh_in_hunt() === 0 && this.hasBest;
    const show = { share: results, again: results || done, best: title && !results,
      play: watching && (this.offerPlay || done), sound: watching && (this.offerPlay || done) };
    const soundLabel = watchGate.sound ? 'Sound off' : 'Sound on';
    // Called every frame: the controls are touched only when what they show changes, so a
    // steady frame costs the page no style or layout work.
    const shown = JSON.stringify([show, watching, soundLabel]);
    if (shown === this.shown) return;
    this.shown = shown;
    let any = watching;
    for (const [action, b] of Object.entries(this.buttons)) {
      b.hidden = !show[action];
      any = any || show[action];
    }
    this.buttons.sound.textContent = soundLabel;
    this.mark.hidden = !watching;
    this.bar.hidden = !any;
  }

  async share() {
    const link = this.link;
    if (!link) return;
    if (navigator.share) {
      try {
        await navigator.share({ title: 'Ghost Hunt', text: 'Watch my ghost hunt', url: link });
        return;
      } catch (e) {
        if (e && e.name === 'AbortError') return; // the player closed the sheet
      }
    }
    try {
      await navigator.clipboard.writeText(link);
      this.say('The link to this hunt is copied: paste it anywhere to share it.', false);
    } catch (e) {
      this.say('Copy this link to share the hunt: ' + link, false);
    }
  }

  watchAgain() {
    const text = watchGate.active ? this.watched : this.lastScript || this.script();
    if (text) this.watchText(text);
  }

  // The link in the page's address, if any, is watched; a link that cannot be says why.
  async openFromLocation() {
    const field = linkField(location.hash);
    if (field === null) return false;
    this.lastProblem = null;
    try {
      const bytes = await scriptFromField(field);
      return this.watchBytes(bytes);
    } catch (e) {
      if (!(e instanceof LinkError)) throw e;
      this.problem(e.problem);
      return false;
    }
  }

  watchText(text) { return this.watchBytes(new TextEncoder().encode(text)); }

  // Boots the game from the script and plays it from where its hunt begins.
  watchBytes(bytes) {
    const m = this.m;
    const answer = this.withBytes(bytes, (p, n) => m._gh_replay_open(p, n));
    if (answer !== 0) {
      this.problem(OPEN_PROBLEMS[answer] || 'unreadable', m.UTF8ToString(m._gh_replay_why()));
      return false;
    }
    this.watched = new TextDecoder().decode(bytes);
    watchGate.active = true;
    this.offerPlay = false;
    this.notice.hidden = true;
    m._gh_boot(m._gh_replay_seed(), m._gh_replay_records(), m._gh_replay_records_length(), this.keepEvents);
    m._gh_replay_start();
    // The session before the hunt runs unseen and unheard.
    const from = m._gh_replay_from();
    if (from > 0) {
      const sound = watchGate.sound;
      watchGate.sound = false;
      m._gh_step(from);
      watchGate.sound = sound;
    }
    this.onReboot();
    this.update();
    return true;
  }

  playYourself() {
    const m = this.m;
    watchGate.active = false;
    this.offerPlay = false;
    this.resultsSince = -1;
    this.link = null;
    m._gh_replay_stop();
    if (linkField(location.hash) !== null) history.replaceState(history.state, '', location.pathname + location.search);
    this.bootOwn();
    this.onReboot();
    this.update();
  }

  problem(kind, detail = '') {
    this.lastProblem = kind;
    if (detail) console.warn('ghosthunt: the hunt cannot be watched: ' + detail);
    this.say(LINK_PROBLEMS[kind], true);
  }

  // One sentence over the game, and the way to the title.
  say(sentence, toTitle) {
    this.notice.querySelector('p').textContent = sentence;
    const button = this.notice.querySelector('button');
    button.textContent = toTitle ? 'Go to the title' : 'OK';
    this.notice.hidden = false;
  }
}

export { BEST_ITEM };
