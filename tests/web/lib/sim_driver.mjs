// Drives the native headless simulator (build/release/ghosthunt-sim) over its line protocol,
// keeping every line sent so that what was played can be replayed as a script.

import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';

export class SimDriver {
  constructor(binary, seed, extraArgs = []) {
    this.p = spawn(binary, ['--seed', String(seed), ...extraArgs], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.lines = createInterface({ input: this.p.stdout })[Symbol.asyncIterator]();
    this.script = [];
  }

  send(line) {
    this.script.push(line);
    this.p.stdin.write(line + '\n');
  }

  async dump(what) {
    this.p.stdin.write(`dump ${what}\n`);
    const { value, done } = await this.lines.next();
    if (done) throw new Error('the simulator ended');
    const answer = JSON.parse(value);
    if (answer.error) throw new Error(`the simulator refused a line: ${answer.error}`);
    return answer;
  }

  state() { return this.dump('state'); }
  async tilt(tx, tz) { this.send(`tilt ${(tx / 100).toFixed(2)} ${(tz / 100).toFixed(2)}`); }
  async press(x, y) { this.send(`press ${x} ${y}`); }
  async release() { this.send('release'); }
  async frames(n) {
    const last = this.script[this.script.length - 1];
    const m = last && /^frames (\d+)$/.exec(last);
    if (m) this.script[this.script.length - 1] = `frames ${Number(m[1]) + n}`;
    else this.script.push(`frames ${n}`);
    this.p.stdin.write(`frames ${n}\n`);
  }

  scriptText() { return this.script.join('\n') + '\n'; }

  async close() {
    this.p.stdin.end('quit\n');
    await new Promise((r) => this.p.once('exit', r));
  }
}
