"""Encodes the game's synthesised sounds (gensound's WAVs) as MP3 for the site.

Why MP3: it is the one compressed format that decodeAudioData takes in iOS Safari, Android
Chrome and Firefox alike; Ogg Vorbis/Opus is not assured on older iOS.

How: mono (the sources are mono), LAME VBR quality 6 resampled to 32 kHz. The sounds have next
to nothing above 11 kHz except the crack and the hiss, which keep their top band up to the
16 kHz the rate allows. Decoded against the sources, the tonal sounds come back at 27-35 dB
SNR and the noisy ones at 12-22 dB (noise is coded by ear, not by waveform); the set is 135 KB
with the loops tripled. 24 kHz would save a quarter and lose the crack's top; CBR 64 kbit/s
at 44.1 kHz costs as much for less.

A looping sound is encoded as three cycles and played from loopStart to loopEnd, the middle
cycle: the encoder's start-up and its tail-off fall in the outer cycles, so the jump at the
loop point is as small as inside the sound. LAME writes its delay and padding into the file's
LAME tag, and decoders that honour it give back the source's samples from the first, so the
middle cycle starts exactly one cycle in (lame --decode and Chromium's decodeAudioData do,
sample for sample: check_sounds.py measures both; Firefox did too when tried by hand). A
decoder that ignores the tag shifts everything by the same 1105 samples: the loop points still
span exactly one cycle of the steady middle, so the seam is then only a step of coding noise
(check_sounds.py reports that case as well).

Usage: encode_sounds.py WAV_DIR OUT_DIR   (writes OUT_DIR/sounds/*.mp3)
"""
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifest  # noqa: E402
from jobs import jobs  # noqa: E402

OUT_RATE = 32000
LAME_ARGS = ["-m", "m", "-V", "6", "--resample", str(OUT_RATE // 1000), "--noreplaygain", "--silent"]
LOOP_CYCLES = 3


def read_wav(path):
    """(PCM bytes, frame count, rate) of a 16-bit mono WAV."""
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise ValueError(f"{path}: expected 16-bit mono")
        return w.readframes(w.getnframes()), w.getnframes(), w.getframerate()


def write_wav(path, pcm, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm)


def loop_points(cycle_frames, rate, out_rate=OUT_RATE, lead_frames=0):
    """loopStart/loopEnd in seconds of the middle of three cycles of cycle_frames samples at
    rate, in a decoded buffer at out_rate that starts lead_frames before the first source sample
    (0 for a decoder that honours the encoder delay). The cycle must be a whole number of
    samples at out_rate too, or the decoded loop would not close on a sample."""
    if (cycle_frames * out_rate) % rate:
        raise ValueError(f"a {cycle_frames}-sample cycle at {rate} Hz is not whole at {out_rate} Hz")
    cycle_out = cycle_frames * out_rate // rate
    return (lead_frames + cycle_out) / out_rate, (lead_frames + 2 * cycle_out) / out_rate


def encode(wav_path, mp3_path, loop):
    pcm, frames, rate = read_wav(wav_path)
    entry = {"loop": loop}
    with tempfile.TemporaryDirectory() as tmp:
        src = wav_path
        if loop:
            src = os.path.join(tmp, "cycles.wav")
            write_wav(src, pcm * LOOP_CYCLES, rate)
            entry["loopStart"], entry["loopEnd"] = loop_points(frames, rate)
        subprocess.run(["lame", *LAME_ARGS, src, mp3_path], check=True)
    return entry


def build(wav_dir, out_dir, sounds):
    """Encodes every sound of the manifest; returns the assets.json 'sounds' entries."""
    os.makedirs(os.path.join(out_dir, "sounds"), exist_ok=True)
    encoding = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs()) as pool:
        for name, s in sounds.items():
            rel = f"sounds/{name}.mp3"
            encoding[name] = (rel, pool.submit(encode, os.path.join(wav_dir, f"{name}.wav"),
                                               os.path.join(out_dir, rel), s["loop"]))
    return {name: {"file": rel, **job.result()} for name, (rel, job) in encoding.items()}


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build(sys.argv[1], sys.argv[2], manifest.read()["sounds"])
