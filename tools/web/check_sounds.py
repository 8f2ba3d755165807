"""Measures the site's sounds against gensound's sources, by decoding each MP3 back with
lame --decode (a decoder that honours the LAME tag's delay and padding, as browsers do):
- every sound: the LAME tag's encoder delay and padding, and that the decoded length is the
  source's (so nothing is lost at either end);
- loops: the jump at the loop point (loopEnd -> loopStart) over the loop's mean sample step,
  and over the mean step of the 16 samples either side of the seam, for the decoded MP3, for a
  decoder that ignores the tag (everything 1105 samples late), and for the source WAV looped on
  itself;
- one-shots: how far the attack moved (first sample above a tenth of the peak) and the first
  10 ms's RMS against the source's, so no attack is lost.

With --browser CHROMIUM it also decodes every MP3 with headless Chromium's decodeAudioData
(at the file's own rate, so nothing is resampled) and compares it with lame's decoding: the
same length and the same samples mean the loop points hold in that browser as measured here.

Usage: /usr/bin/python3 tools/web/check_sounds.py [--browser /usr/bin/chromium] ASSETS_DIR WAV_DIR
"""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from encode_sounds import read_wav  # noqa: E402

DECODER_DELAY = 529  # samples an MP3 decoder's filter bank adds, beyond the encoder's delay


def samples(path):
    pcm, _, rate = read_wav(path)
    return np.frombuffer(pcm, dtype="<i2").astype(np.float64) / 32768.0, rate


def lame_tag(mp3):
    """(frames, encoder delay, padding) from the Xing/Info and LAME header of the first frame."""
    for tag in (b"Xing", b"Info"):
        at = mp3.find(tag, 0, 200)
        if at >= 0:
            break
    else:
        raise ValueError("no Xing/Info header")
    flags = int.from_bytes(mp3[at + 4:at + 8], "big")
    if not flags & 1:
        raise ValueError("Xing header without a frame count")
    frames = int.from_bytes(mp3[at + 8:at + 12], "big")
    p = at + 8 + 4 * bool(flags & 1) + 4 * bool(flags & 2) + 100 * bool(flags & 4) + 4 * bool(flags & 8)
    if mp3[p:p + 4] != b"LAME":
        raise ValueError("no LAME tag")
    d = mp3[p + 21:p + 24]
    return frames, (d[0] << 4) | (d[1] >> 4), ((d[1] & 0xF) << 8) | d[2]


def seam_ratio(y, start, end, near=None):
    """|y[start] - y[end-1]|, the step a loop makes at its seam, over the mean |step| of the
    whole loop, or of the `near` steps either side of the seam as the loop plays: a low hum cut
    where it is steep makes a seam step several times the loop's mean that is still smooth."""
    seam = abs(y[start] - y[end - 1])
    if near is None:
        return seam / np.abs(np.diff(y[start:end])).mean()
    around = np.concatenate([y[end - 1 - near:end], y[start:start + near + 1]])
    steps = np.abs(np.diff(around))
    steps = np.delete(steps, near)  # the seam itself
    return seam / steps.mean()


def onset(x, rate):
    """Seconds to the first sample above a tenth of the peak."""
    return int(np.argmax(np.abs(x) > 0.1 * np.abs(x).max())) / rate


def rms(x, rate, seconds=0.010):
    return float(np.sqrt((x[:int(rate * seconds)] ** 2).mean()))


def check(assets_dir, wav_dir):
    with open(os.path.join(assets_dir, "assets.json"), encoding="utf-8") as f:
        sounds = json.load(f)["sounds"]
    worst = {"seam": 0.0, "seam_local": 0.0, "seam_untrimmed": 0.0, "onset_ms": 0.0, "attack": float("inf"), "length": 0}
    with tempfile.TemporaryDirectory() as tmp:
        for name, s in sounds.items():
            mp3_path = os.path.join(assets_dir, s["file"])
            with open(mp3_path, "rb") as f:
                frames, delay, padding = lame_tag(f.read())
            dec = os.path.join(tmp, name + ".wav")
            subprocess.run(["lame", "--silent", "--decode", mp3_path, dec], check=True)
            y, rate = samples(dec)
            x, src_rate = samples(os.path.join(wav_dir, name + ".wav"))
            cycles = 3 if s["loop"] else 1
            want = len(x) * cycles * rate // src_rate
            tag_len = frames * 1152 - delay - padding
            line = f"{name:20} {len(y) / rate:6.3f} s  delay {delay} padding {padding}  "
            if len(y) != want or tag_len != want:
                line += f"LENGTH decoded {len(y)} tag {tag_len} want {want}  "
                worst["length"] += 1
            if s["loop"]:
                a, b = round(s["loopStart"] * rate), round(s["loopEnd"] * rate)
                late = np.concatenate([np.zeros(delay + DECODER_DELAY), y])
                r = [seam_ratio(sig, p, q, near) for sig, p, q in ((y, a, b), (late, a, b), (x, 0, len(x)))
                     for near in (None, 16)]
                line += f"loop {s['loopStart']:.4f}-{s['loopEnd']:.4f} s  seam/mean step {r[0]:.2f}, " \
                        f"/local step {r[1]:.2f} (tag ignored {r[2]:.2f}, {r[3]:.2f}; source WAV " \
                        f"{r[4]:.2f}, {r[5]:.2f})"
                worst["seam"] = max(worst["seam"], r[0])
                worst["seam_local"] = max(worst["seam_local"], r[1])
                worst["seam_untrimmed"] = max(worst["seam_untrimmed"], r[3])
            else:
                shift = 1000 * (onset(y, rate) - onset(x, src_rate))
                attack = rms(y, rate) / rms(x, src_rate)
                line += f"attack moved {shift:+.2f} ms  first 10 ms RMS {100 * attack:.0f} % of source"
                worst["onset_ms"] = max(worst["onset_ms"], abs(shift))
                worst["attack"] = min(worst["attack"], attack)
            print(line)
    print(f"worst: loop seam {worst['seam']:.2f} x the loop's mean step, {worst['seam_local']:.2f} x the local "
          f"step ({worst['seam_untrimmed']:.2f} if the tag is ignored); one-shot attack moved at most {worst['onset_ms']:.2f} ms, first 10 ms at least "
          f"{100 * worst['attack']:.0f} % of the source's RMS; {worst['length']} length mismatches")
    return worst


BROWSER_PAGE = """<!doctype html><script src="decode.js"></script>"""
BROWSER_SCRIPT = """(async () => {
  const out = [];
  for (const [name, rate] of %s) {
    const ctx = new OfflineAudioContext(1, 1, rate);
    const buf = await ctx.decodeAudioData(await (await fetch(name + '.mp3')).arrayBuffer());
    out.push(name + ' ' + Array.from(buf.getChannelData(0), (v) => Math.round(v * 32768)).join(','));
  }
  console.log('DECODED ' + out.join(';'));
})();"""


def run_until(browser, url, marker, timeout=60):
    """The browser's log up to the first line holding marker; the browser (and the helpers it
    started, all in its own process group) then ends."""
    proc = subprocess.Popen([browser, "--headless", "--no-sandbox", "--disable-gpu", "--enable-logging=stderr",
                             "--allow-file-access-from-files", "--remote-debugging-port=0", url],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, start_new_session=True)
    timer = threading.Timer(timeout, os.killpg, (proc.pid, signal.SIGTERM))
    timer.start()
    log = ""
    try:
        for line in proc.stderr:
            log += line
            if marker in line:
                break
    finally:
        timer.cancel()
        try:
            os.killpg(proc.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        proc.wait()
        proc.stderr.close()
    return log


def check_browser(assets_dir, browser):
    """Worst |browser - lame| sample difference (in 16-bit steps) and the length mismatches."""
    with open(os.path.join(assets_dir, "assets.json"), encoding="utf-8") as f:
        sounds = json.load(f)["sounds"]
    with tempfile.TemporaryDirectory() as tmp:
        lame = {}
        for name, s in sounds.items():
            shutil.copy(os.path.join(assets_dir, s["file"]), os.path.join(tmp, name + ".mp3"))
            subprocess.run(["lame", "--silent", "--decode", os.path.join(tmp, name + ".mp3"),
                            os.path.join(tmp, name + ".wav")], check=True)
            lame[name] = samples(os.path.join(tmp, name + ".wav"))
        with open(os.path.join(tmp, "index.html"), "w", encoding="utf-8") as f:
            f.write(BROWSER_PAGE)
        with open(os.path.join(tmp, "decode.js"), "w", encoding="utf-8") as f:
            f.write(BROWSER_SCRIPT % json.dumps([[n, r] for n, (_, r) in lame.items()]))
        log = run_until(browser, "file://" + os.path.join(tmp, "index.html"), "DECODED ")
    m = re.search(r"DECODED ([^\"]*)", log)
    if not m:
        raise RuntimeError("the browser printed no decoding")
    worst, mismatched = 0, 0
    for item in m.group(1).split(";"):
        name, values = item.split(" ", 1)
        got = np.array([int(v) for v in values.split(",")])
        want = np.round(lame[name][0] * 32768).astype(int)
        if len(got) != len(want):
            mismatched += 1
            print(f"{name:20} browser decodes {len(got)} samples, lame {len(want)}")
            continue
        diff = int(np.abs(got - want).max())
        worst = max(worst, diff)
        print(f"{name:20} browser and lame: {len(got)} samples, at most {diff} steps apart")
    print(f"browser: {mismatched} length mismatches, samples at most {worst} steps (of 32768) from lame's")
    return worst, mismatched


if __name__ == "__main__":
    args = sys.argv[1:]
    browser = None
    if args[:1] == ["--browser"] and len(args) > 1:
        browser, args = args[1], args[2:]
    if len(args) != 2:
        sys.exit(__doc__)
    w = check(*args)
    failed = w["length"]
    if browser:
        failed += check_browser(args[0], browser)[1]
    sys.exit(1 if failed else 0)
