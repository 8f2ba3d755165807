"""Sounds survive MP3: loops close seamlessly on the middle of three cycles, one-shots keep
their attack."""
import os
import subprocess
import sys
import tempfile
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import check_sounds  # noqa: E402
import encode_sounds  # noqa: E402

RATE = 44100


def write(path, x):
    encode_sounds.write_wav(path, (np.clip(x, -1, 1) * 32767).astype("<i2").tobytes(), RATE)


def encode_and_decode(x, loop, tmp):
    src, mp3, dec = (os.path.join(tmp, n) for n in ("src.wav", "out.mp3", "dec.wav"))
    write(src, x)
    entry = encode_sounds.encode(src, mp3, loop)
    subprocess.run(["lame", "--silent", "--decode", mp3, dec], check=True)
    y, rate = check_sounds.samples(dec)
    with open(mp3, "rb") as f:
        return entry, y, rate, check_sounds.lame_tag(f.read())


class LoopPoints(unittest.TestCase):
    def test_the_middle_cycle_in_seconds(self):
        cases = [  # cycle samples, source rate, decoded rate, decoded lead samples, want
            (88200, 44100, 32000, 0, (2.0, 4.0)),
            (88200, 44100, 44100, 0, (2.0, 4.0)),
            (44100, 44100, 32000, 1105, ((1105 + 32000) / 32000, (1105 + 64000) / 32000)),
            (4410, 44100, 24000, 0, (0.1, 0.2)),
        ]
        for frames, rate, out_rate, lead, want in cases:
            with self.subTest(frames=frames, out_rate=out_rate, lead=lead):
                got = encode_sounds.loop_points(frames, rate, out_rate, lead)
                self.assertEqual(got, want)

    def test_a_cycle_that_is_not_whole_at_the_decoded_rate_is_refused(self):
        with self.assertRaises(ValueError):
            encode_sounds.loop_points(100, 44100, 32000)


class SeamMeasure(unittest.TestCase):
    def test_a_whole_number_of_periods_is_seamless_and_a_cut_is_not(self):
        t = np.arange(RATE) / RATE
        whole = np.sin(2 * np.pi * 5 * t)  # five periods: the end flows into the start
        cut = np.sin(2 * np.pi * 5.25 * t)  # a quarter period short: a jump
        self.assertLess(check_sounds.seam_ratio(whole, 0, len(whole), 16), 1.1)
        self.assertGreater(check_sounds.seam_ratio(cut, 0, len(cut), 16), 100)


class Mp3(unittest.TestCase):
    def test_a_loop_closes_on_its_middle_cycle(self):
        rng = np.random.default_rng(7)
        t = np.arange(RATE) / RATE  # a one-second cycle of hum and looped noise
        noise = np.convolve(np.tile(rng.standard_normal(RATE), 3), np.ones(8) / 8, "same")[RATE:2 * RATE]
        x = 0.3 * np.sin(2 * np.pi * 110 * t) + 0.15 * np.sin(2 * np.pi * 1733 * t) + 0.1 * noise
        with tempfile.TemporaryDirectory() as tmp:
            entry, y, rate, (_, delay, padding) = encode_and_decode(x, True, tmp)
        self.assertEqual((entry["loopStart"], entry["loopEnd"]), (1.0, 2.0))
        self.assertEqual(len(y), 3 * rate)  # the decoder dropped exactly the delay and padding
        self.assertGreater(delay, 0)
        a, b = round(entry["loopStart"] * rate), round(entry["loopEnd"] * rate)
        self.assertLess(check_sounds.seam_ratio(y, a, b, 16), 2.0)

    def test_a_one_shot_keeps_its_attack(self):
        t = np.arange(RATE // 5) / RATE
        x = np.where(t >= 0.005, np.sin(2 * np.pi * 880 * t) * np.exp(-(t - 0.005) * 20), 0)
        with tempfile.TemporaryDirectory() as tmp:
            entry, y, rate, _ = encode_and_decode(x, False, tmp)
        self.assertEqual(entry, {"loop": False})
        self.assertLess(abs(check_sounds.onset(y, rate) - check_sounds.onset(x, RATE)), 0.0005)
        self.assertGreater(check_sounds.rms(y[int(0.005 * rate):], rate), 0.9 * check_sounds.rms(x[220:], RATE))


if __name__ == "__main__":
    unittest.main()
