"""The whole asset build: every file the page is told of exists, in the agreed shape, and the
sounds and lettering pass their checks. Needs the sound synthesiser: GH_GENSOUND=path."""
import contextlib
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import build_assets  # noqa: E402
import check_sounds  # noqa: E402
import check_text_paths  # noqa: E402
import manifest  # noqa: E402

GENSOUND = os.environ.get("GH_GENSOUND")
CHROMIUM = "/usr/bin/chromium"


@unittest.skipUnless(GENSOUND, "GH_GENSOUND names no sound synthesiser")
class Build(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.out = os.path.join(cls.tmp.name, "assets")
        build_assets.build(cls.out, GENSOUND)
        with open(os.path.join(cls.out, "assets.json"), encoding="utf-8") as f:
            cls.assets = json.load(f)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_assets_json_names_every_asset_of_the_manifest_and_only_files_that_exist(self):
        m = manifest.read()
        a = self.assets
        self.assertEqual(set(a), {"sprites", "fonts", "sounds", "icons"})
        self.assertEqual(set(a["sprites"]), set(m["sprites"]))
        self.assertEqual(set(a["sounds"]), set(m["sounds"]))
        self.assertEqual(set(a["fonts"]), set(m["fonts"]))
        for name, s in a["sprites"].items():
            want = {k: v for k, v in m["sprites"][name].items()}
            self.assertEqual({k: s[k] for k in want}, want)
            self.assertEqual(len(s["files"]), s["frames"])
        for name, s in a["sounds"].items():
            self.assertEqual(s["loop"], m["sounds"][name]["loop"])
            self.assertEqual("loopStart" in s and "loopEnd" in s, s["loop"])
        for name, f in a["fonts"].items():
            self.assertEqual(f["size"], m["fonts"][name]["size"])
        # One family a font file, and never one family for two files.
        families = {f["family"]: f["file"] for f in a["fonts"].values()}
        self.assertEqual(len(set(families.values())), len(families))
        self.assertEqual({f["file"] for f in a["fonts"].values()}, set(families.values()))
        self.assertEqual([i["src"] for i in a["icons"]],
                         ["icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png",
                          "icons/apple-touch-icon.png"])
        files = [f for s in a["sprites"].values() for f in s["files"]]
        files += [s["file"] for k in ("sounds", "fonts") for s in a[k].values()] + [i["src"] for i in a["icons"]]
        written = {os.path.relpath(os.path.join(d, f), self.out) for d, _, fs in os.walk(self.out) for f in fs}
        self.assertEqual(written, set(files) | {"assets.json"})

    def test_no_sprite_needs_a_font(self):
        for s in self.assets["sprites"].values():
            for rel in s["files"]:
                with open(os.path.join(self.out, rel), encoding="utf-8") as f:
                    svg = f.read()
                self.assertNotIn("<text", svg, rel)
                self.assertNotIn("font-family", svg, rel)

    def test_icons_are_the_sizes_they_say(self):
        from PIL import Image
        for icon in self.assets["icons"]:
            with Image.open(os.path.join(self.out, icon["src"])) as im:
                self.assertEqual(f"{im.width}x{im.height}", icon["sizes"])

    def test_sounds_loop_seamlessly_and_keep_their_attacks(self):
        with tempfile.TemporaryDirectory() as wav_dir, contextlib.redirect_stdout(io.StringIO()):
            subprocess.run([GENSOUND, wav_dir], check=True, stdout=subprocess.DEVNULL)
            worst = check_sounds.check(self.out, wav_dir)
        self.assertEqual(worst["length"], 0)
        self.assertLess(worst["seam_local"], 2.0)
        self.assertLess(worst["onset_ms"], 1.0)
        self.assertGreater(worst["attack"], 0.8)

    @unittest.skipUnless(os.path.exists(CHROMIUM), "no Chromium to decode with")
    def test_a_browser_decodes_the_sounds_sample_for_sample_as_measured(self):
        with contextlib.redirect_stdout(io.StringIO()):
            worst, mismatched = check_sounds.check_browser(self.out, CHROMIUM)
        self.assertEqual(mismatched, 0)  # so the loop points fall where they were measured
        self.assertLessEqual(worst, 2)

    def test_lettering_looks_as_the_desktop_draws_it(self):
        svgs = [os.path.join(build_assets.build_sprites.SPRITE_DIR, os.path.basename(f))
                for s in self.assets["sprites"].values() for f in s["files"]]
        svgs = [p for p in svgs if "<text" in open(p, encoding="utf-8").read()]
        self.assertTrue(svgs)
        worst = max(check_text_paths.compare(p, 2)[0] for p in svgs)
        self.assertLess(worst, 1.0)


if __name__ == "__main__":
    unittest.main()
