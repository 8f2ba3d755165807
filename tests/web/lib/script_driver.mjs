// A driver of the page that also writes what it sent as a simulator script, so that the native
// simulator (and the desktop build) can play the very same hunt. Runs of frames fold into one
// `frames N` line. A subclass adds the input it sends (tilt, touches), each through record().

export class ScriptDriver {
  constructor(phone) {
    this.phone = phone;
    this.script = [];
  }

  record(...lines) { this.script.push(...lines); }

  state() { return this.phone.state(); }
  async release() {
    this.record('release');
    await this.phone.touchUp();
  }
  async frames(n) {
    const last = this.script[this.script.length - 1];
    const m = last && /^frames (\d+)$/.exec(last);
    if (m) this.script[this.script.length - 1] = `frames ${Number(m[1]) + n}`;
    else this.record(`frames ${n}`);
    await this.phone.step(n);
  }
  scriptText() { return this.script.join('\n') + '\n'; }
}
