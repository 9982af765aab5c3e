#!/usr/bin/python3
"""The page in Firefox ESR, through Marionette: it loads without an error,
and a lesson by keys alone goes as in the other engines (lesson.py).

usage: firefox_test.py PAGE_FOLDER
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import serve  # noqa: E402  (the page's own server)
from firefox import Firefox  # noqa: E402
from lesson import GLYPHS_WHOLE, Lesson  # noqa: E402

PAGE = sys.argv[1] if len(sys.argv) > 1 else None


class FirefoxPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not PAGE or not os.path.exists(os.path.join(PAGE, "zuhyoro.wasm")):
            raise RuntimeError(f"no page in {PAGE}: ./web --build puts it together")
        cls.server = serve.Background(PAGE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def setUp(self):
        self.f = Firefox()
        self.f.get(self.server.url)
        end = time.time() + 20
        while self.f.js("return document.body.dataset.ready") != "yes":
            self.assertLess(time.time(), end, "the page is not ready")
            time.sleep(0.1)
        self.f.js("window.pageErrors = []; addEventListener('error', e => pageErrors.push(String(e.message)));"
                  "addEventListener('unhandledrejection', e => pageErrors.push(String(e.reason)));")

    def tearDown(self):
        try:
            self.assertEqual(self.f.js("return window.pageErrors || []"), [])
        finally:
            self.f.quit()

    def test_every_tick_label_glyph_is_whole(self):
        self.assertEqual(self.f.js(GLYPHS_WHOLE), [])

    def test_a_lesson_by_keys_alone(self):
        Lesson(self.f, self.fail).run()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
