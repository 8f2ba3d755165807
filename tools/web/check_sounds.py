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

Usage: /usr/bin/python3 tools/web/check_sounds.py ASSETS_DIR WAV_DIR
"""
import json
import os
import subprocess
import sys
import tempfile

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


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    w = check(sys.argv[1], sys.argv[2])
    sys.exit(1 if w["length"] else 0)
