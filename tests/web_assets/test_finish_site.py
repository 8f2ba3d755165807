"""Finishing the site's page (finish_site): every module the scripts import asked for with the
page, once each, and the title's pictures; the title's part of assets.json carried in the page, intact whatever it holds,
with the loader holding its digest; and finishing twice gives the same page."""
import base64
import hashlib
import html.parser
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import finish_site  # noqa: E402

PAGE = """<!doctype html>
<html><head>
<link rel="stylesheet" href="style.css">
<script type="module" async src="first.js"></script>
<script type="module" src="main.js"></script>
</head><body><canvas id="game"></canvas></body></html>
"""
MODULES = {
    "first.js": "import a, { b } from './loader.js';\nimport { View } from './view.js';\nexport const x = 1;\n",
    "main.js": "import { x } from './first.js';\nimport { Renderer } from './renderer.js';\n// import { y } from './not_this.js';\n",
    "renderer.js": "import { View } from './view.js';\nimport { Layer } from './layer.js';\n",
    "view.js": "export class View {}\n",
    "layer.js": "import { View } from './view.js';\n",
    "loader.js": "export default 1;\n",
}
ASSETS = {
    "sprites": {"logo": {"frames": 1, "width": 4, "height": 2, "files": ["sprites/title.svg"], "at": [[0, 0]]},
                "other": {"frames": 1, "width": 4, "height": 2, "files": ["sprites/other.svg"]}},
    "fonts": {"f": {"file": "fonts/a.woff2", "family": "gh-a", "size": 12}},
    "firstFrame": [["logo", 0]],
    # Text that would end the page's script element, or open a comment in it, were it left as is.
    "firstFrameDraw": [{"op": "text", "text": "</script><!-- & </SCRIPT >"}, {"op": "sprite", "sprite": "logo"}],
}


class ScriptElements(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.scripts, self.data, self.open = [], {}, None

    def handle_starttag(self, tag, attrs):
        if tag == "script":
            a = dict(attrs)
            self.scripts.append(a)
            self.open = a.get("id")

    def handle_data(self, data):
        if self.open:
            self.data[self.open] = self.data.get(self.open, "") + data

    def handle_endtag(self, tag):
        self.open = None


def site_with(modules, assets):
    tmp = tempfile.TemporaryDirectory()
    for name, text in {**modules, "index.html": PAGE, "ghosthunt.js": "export default 1;\n"}.items():
        with open(os.path.join(tmp.name, name), "w", encoding="utf-8") as f:
            f.write(text)
    with open(os.path.join(tmp.name, "ghosthunt.wasm"), "wb") as f:
        f.write(b"\0asm")
    with open(os.path.join(tmp.name, "assets.json"), "w", encoding="utf-8") as f:
        json.dump(assets, f)
    return tmp


def finished_page(site, assets):
    finish_site.finish_index(site, assets)
    finish_site.finish_loader(site, assets)
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        return f.read()


class FinishPage(unittest.TestCase):
    def test_every_imported_module_once_after_the_pages_scripts(self):
        with site_with(MODULES, ASSETS) as site:
            page = finished_page(site, ASSETS)
            parser = ScriptElements()
            parser.feed(page)
            sources = [s["src"] for s in parser.scripts if s.get("type") == "module"]
            self.assertEqual(sources, ["first.js", "main.js", "loader.js", "view.js", "renderer.js", "layer.js"])
            self.assertTrue(all("async" in s for s in parser.scripts if s.get("src") not in (None, "first.js", "main.js")))
            # The title's pictures, one file, asked for once, ahead of the rest.
            self.assertEqual(page.count('<link rel="preload" href="sprites/title.svg" as="image">'), 1)
            self.assertLess(page.index('href="sprites/title.svg"'), page.index('href="fonts/a.woff2"'))
            self.assertNotIn("other.svg", page)

    def test_the_titles_data_in_the_page_whole_with_its_digest_in_the_loader(self):
        with site_with(MODULES, ASSETS) as site:
            page = finished_page(site, ASSETS)
            parser = ScriptElements()
            parser.feed(page)
            text = parser.data["first-frame"]
            self.assertEqual(json.loads(text), {
                "firstFrame": ASSETS["firstFrame"], "firstFrameDraw": ASSETS["firstFrameDraw"],
                "fonts": ASSETS["fonts"], "sprites": {"logo": ASSETS["sprites"]["logo"]}})
            self.assertNotIn("<", text)
            digest = "sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()
            with open(os.path.join(site, "ghosthunt.js"), encoding="utf-8") as f:
                self.assertIn(f'export const firstFrameIntegrity = "{digest}";', f.read())

    def test_finished_twice_the_same_page(self):
        with site_with(MODULES, ASSETS) as site:
            once = finished_page(site, ASSETS)
            changed = {**ASSETS, "firstFrameDraw": [{"op": "sprite", "sprite": "logo"}]}
            finished_page(site, changed)
            self.assertEqual(finished_page(site, ASSETS), once)


if __name__ == "__main__":
    unittest.main()
