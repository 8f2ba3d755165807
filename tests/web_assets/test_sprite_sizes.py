"""Every picture, the desktop's own variants included, is the size the manifest gives it: the
game places a picture by the manifest's size and origin, so a picture of another size (a tip
reworded, say) would stand somewhere else than its counterpart."""
import glob
import os
import re
import sys
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import manifest  # noqa: E402

SPRITES = os.path.join(manifest.ROOT, "assets", "sprites")


def sprite_of(path, sprites):
    """The manifest's sprite a picture file belongs to (NAME.svg or NAME_k.svg)."""
    stem = os.path.basename(path)[:-len(".svg")]
    if stem in sprites:
        return stem
    m = re.fullmatch(r"(.+)_(\d+)", stem)
    return m.group(1) if m and m.group(1) in sprites else None


class SpriteSizes(unittest.TestCase):
    def test_every_picture_and_variant_has_the_manifests_size(self):
        sprites = manifest.read()["sprites"]
        files = glob.glob(os.path.join(SPRITES, "*.svg")) + glob.glob(os.path.join(SPRITES, "*", "*.svg"))
        self.assertTrue(any(os.sep + "desktop" + os.sep in f for f in files), "the desktop's variants are found")
        for path in files:
            rel = os.path.relpath(path, SPRITES)
            name = sprite_of(path, sprites)
            self.assertIsNotNone(name, f"{rel} is no picture of the manifest")
            root = ET.parse(path).getroot()
            size = (float(root.get("width")), float(root.get("height")))
            want = (sprites[name]["width"], sprites[name]["height"])
            self.assertEqual(size, want, rel)


if __name__ == "__main__":
    unittest.main()
