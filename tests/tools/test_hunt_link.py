"""tools/hunt_link.py: scripts and links one to the other, byte for byte, and every link it
cannot read refused with its reason, the huge one before it unpacks without bound."""
import base64
import os
import subprocess
import sys
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import hunt_link  # noqa: E402

SCRIPT = (b"# ghosthunt script 1\n# seed 42\n# records [save1]\\ntotalghosts=3\\n\n"
          b"frames 3\npress 240 540\nframes 1\nrelease\ntilt 0.12 -0.3\nframes 200\n")


def raw_deflate(data):
    d = zlib.compressobj(9, zlib.DEFLATED, -15)
    return d.compress(data) + d.flush()


class HuntLink(unittest.TestCase):
    def test_a_script_comes_back_from_its_link_byte_for_byte(self):
        link = hunt_link.link_of_script(SCRIPT, "https://example.org/ghosthunt/")
        self.assertTrue(link.startswith("https://example.org/ghosthunt/#hunt="))
        self.assertNotIn("=", link.split("#hunt=")[1])
        self.assertEqual(hunt_link.script_of_link(link), SCRIPT)

    def test_reads_the_pages_own_links(self):
        # The page writes base64url without padding after a query and other fragment fields.
        field = base64.urlsafe_b64encode(raw_deflate(SCRIPT)).decode().rstrip("=")
        self.assertEqual(hunt_link.script_of_link(f"https://h/?seed=1#x=1&hunt={field}"), SCRIPT)

    def test_refuses_what_is_no_hunt_and_says_why(self):
        field = base64.urlsafe_b64encode(raw_deflate(SCRIPT)).decode().rstrip("=")
        bomb = base64.urlsafe_b64encode(raw_deflate(b"frames 1\n" * (2 * 1024 * 1024))).decode().rstrip("=")
        cases = [
            ("https://h/#nothing", "no hunt"),
            ("https://h/#hunt=not*base64", "characters"),
            ("https://h/#hunt=" + field[: len(field) // 2], "cut short"),
            ("https://h/#hunt=" + bomb, "too large"),
            ("https://h/#hunt=" + "A" * (hunt_link.MAX_LINK_CHARS + 4), "too large"),
        ]
        for link, says in cases:
            with self.subTest(says=says):
                with self.assertRaises(hunt_link.LinkError) as e:
                    hunt_link.script_of_link(link)
                self.assertIn(says, str(e.exception))

    def test_makes_links_of_recorded_scripts_only(self):
        with self.assertRaises(hunt_link.LinkError):
            hunt_link.link_of_script(b"frames 3\n")

    def test_the_command_line_round_trip(self):
        tool = os.path.join(os.path.dirname(hunt_link.__file__), "hunt_link.py")
        import tempfile
        with tempfile.TemporaryDirectory() as d:
            src, back = os.path.join(d, "hunt.sim"), os.path.join(d, "back.sim")
            with open(src, "wb") as f:
                f.write(SCRIPT)
            link = subprocess.run([sys.executable, tool, "to-link", src], check=True,
                                  capture_output=True, text=True).stdout.strip()
            subprocess.run([sys.executable, tool, "to-script", "-", "-o", back], input=link,
                           check=True, text=True)
            with open(back, "rb") as f:
                self.assertEqual(f.read(), SCRIPT)
            bad = subprocess.run([sys.executable, tool, "to-script", "https://h/#hunt=%%"],
                                 capture_output=True, text=True)
            self.assertEqual(bad.returncode, 1)
            self.assertIn("hunt_link: the link is damaged", bad.stderr)


if __name__ == "__main__":
    unittest.main()
