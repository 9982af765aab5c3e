#!/usr/bin/python3
"""The web page in a real browser: Debian's chromium, driven through
chromedriver. The page is served from its folder on the loopback; every
main path goes through the page's own controls, and the surface is held
against the desktop floors' for fixed scenes.

usage: page_test.py PAGE_FOLDER SCENES SCENE_PIXELS
"""
import base64
import functools
import http.server
import re
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from chromium import chromium, serve
from lesson import GLYPHS_WHOLE, Lesson, SeleniumKeys

PAGE, SCENES, REFERENCE = sys.argv[1:4] if len(sys.argv) >= 4 else (None, None, None)
# The page's own sources: the service worker before it is sealed, and the sealer.
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "browser")


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not PAGE or not os.path.exists(os.path.join(PAGE, "zuhyoro.wasm")):
            raise RuntimeError(f"no page in {PAGE}: ./web --build puts it together")
        cls.server = serve.Background(PAGE)
        cls.downloads = tempfile.mkdtemp()
        cls.d = chromium("--lang=ja", downloads=cls.downloads, logs=True)

    @classmethod
    def tearDownClass(cls):
        cls.d.quit()
        cls.server.stop()

    def setUp(self):
        self.d.get(self.server.url)
        self.wait(lambda: self.d.execute_script("return document.body.dataset.ready") == "yes", "the page is ready")
        self.d.get_log("browser")  # what loading said is judged by its own test

    def tearDown(self):
        # No test's path may leave an error in the console (an exception in the page's script).
        errors = [e for e in self.d.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    # ---- helpers ----
    def wait(self, condition, what, seconds=10):
        end = time.time() + seconds
        while time.time() < end:
            try:
                if condition():
                    return
            except Exception:
                pass
            time.sleep(0.05)
        self.fail(f"waited in vain: {what}")

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def open_at(self, width, height, ratio=1, touch=False):
        """The page opened afresh on a screen of this size and device pixel ratio."""
        self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
        self.d.get(self.server.url)
        self.wait(lambda: self.js("return document.body.dataset.ready") == "yes", "ready")

    def el(self, css):
        return self.d.find_element(By.CSS_SELECTOR, css)

    def rect(self, css):
        """Where an element stands on the stage, in layout pixels."""
        return self.js("""const s = document.getElementById('stage').getBoundingClientRect();
            const r = document.querySelector(arguments[0]).getBoundingClientRect(), k = s.width / 792;
            return [Math.round((r.left - s.left) / k), Math.round((r.top - s.top) / k),
                    Math.round(r.width / k), Math.round(r.height / k)];""", css)

    def pixels(self):
        """The page's surface as the canvas is given it: RGBA bytes, row by row."""
        return base64.b64decode(self.js("""const p = front.page;
            const b = p.rgba(0, 0, p.deviceWidth(), p.deviceHeight()); let s = '';
            for (let i = 0; i < b.length; i += 32768) s += String.fromCharCode.apply(null, b.subarray(i, i + 32768));
            return btoa(s);"""))

    def view(self):
        return self.js("return front.page.view()")

    def open_dialog(self, button, caption):
        self.el("#" + button).click()
        self.wait(lambda: self.js("return !!document.querySelector('dialog[open]:not(#Table)')"), "the dialog opens")
        d = self.el("dialog[open]:not(#Table)")
        self.assertEqual(d.get_attribute("aria-label"), caption)
        self.assertEqual(d.get_attribute("role") or "dialog", "dialog")
        return d

    def add(self, button, caption, *texts):
        d = self.open_dialog(button, caption)
        boxes = d.find_elements(By.CSS_SELECTOR, "input")
        for box, t in zip(boxes, texts):
            box.click()
            box.send_keys(Keys.CONTROL, "a")
            box.send_keys(t)
        d.find_element(By.CSS_SELECTOR, "[data-name=Command1]").click()
        self.wait(lambda: not self.js("return !!document.querySelector('dialog[open]:not(#Table)')"), "the dialog closes")

    def axe(self, where):
        """No violation axe-core (a checker nobody here wrote, pinned) finds on the page as it stands."""
        path = os.environ.get("AXE")
        if not path or not os.path.exists(path):
            self.fail("no axe-core: ./test installs it into build/axe, and the page is never checked without it")
        with open(path, encoding="utf-8") as f:
            self.js(f.read())
        found = self.d.execute_async_script("""const done = arguments[arguments.length - 1];
            axe.run(document).then(r => done(r.violations.map(v => v.id + ': ' + v.nodes.map(n => n.target.join(' ')).join(', '))),
                                   e => done(['axe failed: ' + e]));""")
        self.assertEqual(found, [], where)

    def ax_texts(self):
        """What Chromium's accessibility tree says: every name of a node that is not ignored."""
        nodes = self.d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        return [(n.get("role", {}).get("value"), n.get("name", {}).get("value", "")) for n in nodes if not n.get("ignored")]

    # ---- the tests ----
    def test_loads_without_a_console_message_and_fetches_only_its_own_files(self):
        self.d.get(self.server.url + "?again")
        self.wait(lambda: self.js("return document.body.dataset.ready") == "yes", "ready")
        messages = [e for e in self.d.get_log("browser") if e["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(messages, [])
        origins = self.js("""return performance.getEntriesByType('resource').map(e => new URL(e.name).origin)""")
        self.assertTrue(all(o == self.server.url.rstrip("/") for o in origins), origins)
        self.assertFalse(self.js("return Object.keys(localStorage).length + Object.keys(sessionStorage).length"))

    def test_layout_to_the_pixel_at_one(self):
        self.assertEqual(self.js("return front.scale"), 1)
        for css, want in [("#stage", [0, 0, 792, 573]), ("#Command11", [664, 536, 57, 33]),
                          ("#Command12", [728, 536, 56, 33]), ("#pict", [5, 35, 653, 533]),
                          ("#Frame1", [664, 384, 121, 145]), ("#Frame2", [664, 104, 121, 273]),
                          ("#Frame3", [664, 8, 121, 89]), ("#Command9", [664 + 16, 384 + 24, 91, 25]),
                          ("#Combo1", [664 + 24, 384 + 112, 81, 27]), ("#Label1", [16, 0, 180, 31])]:
            self.assertEqual(self.rect(css), want, css)
        # The maximum's list arrow is on top, where a click or a tap reaches it.
        self.assertEqual(self.js("""const r = document.getElementById('Combo1Arrow').getBoundingClientRect();
            return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2).id"""), "Combo1Arrow")
        canvas = self.js("const c = document.querySelector('#pict canvas'); return [c.width, c.height]")
        ratio = self.js("return window.devicePixelRatio")
        self.assertEqual(canvas, [round(653 * ratio), round(533 * ratio)], "one canvas pixel to a device pixel")

    def test_the_surface_is_sharp_on_every_screen(self):
        """Projector, Chromebooks at 100, 125 and 150 %, an iPad both ways, a
        large screen: the empty plane on the screen is its own black and
        white, never the grey of a canvas scaled or set between pixels."""
        shapes = [(1366, 668, 1, False), (1366, 768, 1.25, False), (1920, 1080, 1, False), (1920, 1080, 1.5, False),
                  (810, 1080, 2, True), (1080, 810, 2, True), (2560, 1440, 2, False), (1280, 800, 1, False),
                  (1600, 1000, 1.5, False), (1600, 1000, 2.5, False)]
        try:
            for w, h, dpr, touch in shapes:
                with self.subTest(shape=(w, h, dpr)):
                    self.open_at(w, h, dpr, touch)
                    self.wait(lambda: abs(self.js("return front.ratio") - self.js("return devicePixelRatio * front.scale")) < 1e-9,
                              "the surface drawn at its scale")
                    # Only the surface: what stands on it (labels, the legend) hidden.
                    self.js("for (const e of document.querySelectorAll('#pict > :not(canvas)')) e.style.visibility = 'hidden'")
                    box = self.js("const r = document.querySelector('#pict canvas').getBoundingClientRect();"
                                  "return [r.left, r.top, r.right, r.bottom].map(v => v * devicePixelRatio)")
                    # One canvas pixel on each device pixel, from a whole device pixel on.
                    backing = self.js("const c = document.querySelector('#pict canvas'); return [c.width, c.height]")
                    for v in box:
                        self.assertAlmostEqual(v, round(v), delta=0.07, msg=box)  # layout keeps 64ths of a pixel
                    self.assertAlmostEqual(box[2] - box[0], backing[0], delta=0.07)
                    self.assertAlmostEqual(box[3] - box[1], backing[1], delta=0.07)
                    png = base64.b64decode(self.d.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"])
                    ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png, capture_output=True,
                                         check=True).stdout
                    _, width, height, _, pixels = ppm.split(maxsplit=4)
                    width, height = int(width), int(height)
                    x0, y0 = int(box[0]) + 2, int(box[1]) + 2
                    x1, y1 = min(int(box[2]) - 2, width), min(int(box[3]) - 2, height)
                    grey = total = 0
                    for y in range(y0, y1, 3):
                        row = pixels[(y * width + x0) * 3:(y * width + x1) * 3]
                        for i in range(0, len(row), 3):
                            total += 1
                            grey += row[i:i + 3] not in (b"\xff\xff\xff", b"\x00\x00\x00")
                    self.assertGreater(total, 10000)
                    self.assertEqual(grey, 0, f"{grey} of {total} pixels grey")
                    # The whole surface shows: its first and last device
                    # columns and rows on the screen are its own, not the
                    # window's green beside them nor cut off.
                    edges = self.js("""const c = document.querySelector('#pict canvas'), g = c.getContext('2d');
                        const px = (x, y, w, h) => Array.from(g.getImageData(x, y, w, h).data);
                        return [px(0, 0, 1, c.height), px(c.width - 1, 0, 1, c.height), px(0, 0, c.width, 1), px(0, c.height - 1, c.width, 1)];""")
                    left, top, right, bottom = (int(round(v)) for v in box)
                    shown = lambda x, y: pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]
                    for name, own, at in (("first column", edges[0], lambda i: (left, top + i)),
                                          ("last column", edges[1], lambda i: (right - 1, top + i)),
                                          ("first row", edges[2], lambda i: (left + i, top)),
                                          ("last row", edges[3], lambda i: (left + i, bottom - 1))):
                        n = len(own) // 4
                        wrong = [i for i in range(n) if at(i)[0] < width and at(i)[1] < height and
                                 shown(*at(i)) != bytes(own[i * 4:i * 4 + 3])]
                        self.assertEqual(len(wrong), 0, f"{name}: {len(wrong)} of {n} pixels not the surface's, "
                                         f"first at {wrong[:1]}: {list(shown(*at(wrong[0]))) if wrong else ''}")
        finally:
            self.d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            self.d.get(self.server.url)

    def test_a_small_viewport_shows_all_of_it_sharp(self):
        """A Chromebook's or an iPad's: the stage scaled down to fit, the surface at one pixel a device pixel."""
        try:
            self.d.set_window_size(640, 560)
            self.d.get(self.server.url)
            self.wait(lambda: self.js("return document.body.dataset.ready") == "yes", "ready")
            scale = self.js("return front.scale")
            self.assertLess(scale, 1)
            inner = self.js("return [innerWidth, innerHeight]")
            stage = self.js("const r = document.getElementById('stage').getBoundingClientRect(); return [r.right, r.bottom]")
            self.assertLessEqual(stage[0], inner[0] + 0.5)
            self.assertLessEqual(stage[1], inner[1] + 0.5)
            shown = self.js("const r = document.querySelector('#pict canvas').getBoundingClientRect();"
                            "return [r.width * devicePixelRatio, r.height * devicePixelRatio]")
            backing = self.js("const c = document.querySelector('#pict canvas'); return [c.width, c.height]")
            for s, b in zip(shown, backing):
                self.assertLessEqual(abs(s - b), 1, (shown, backing))
            self.el("#Command9").click()  # the controls answer at this scale
            self.assertEqual(self.view()["comboText"].strip(), "12")
            self.el("#Option1").click()
            self.add("Command6", self.js("return front.kinds[3].caption"), "0.5")
            self.el("#Command1").click()
            canvas = self.el("#pict canvas")
            ActionChains(self.d).move_to_element_with_offset(canvas, -100, -100).click_and_hold() \
                .move_by_offset(40, 30).move_by_offset(40, 30).move_by_offset(40, -30).release().perform()
            view = self.view()
            before = self.pixels()
            sketched = sum(1 for i in range(0, len(before), 4) if before[i:i + 3] == b"\xff\x00\xff")
            self.assertGreater(sketched, 50, sketched)
            # Turned to a larger viewport: the same run, drawn sharp again at the new scale.
            self.d.set_window_size(900, 800)
            self.wait(lambda: self.js("return front.scale") == 1 and self.js("return front.ratio") == self.js("return devicePixelRatio"),
                      "the surface drawn again at the new scale")
            backing = self.js("const c = document.querySelector('#pict canvas'); return [c.width, c.height]")
            ratio = self.js("return devicePixelRatio")
            self.assertEqual(backing, [round(653 * ratio), round(533 * ratio)])
            self.assertEqual(self.view(), view, "nothing of the run lost")
            drawn = self.pixels()
            magenta = sum(1 for i in range(0, len(drawn), 4) if drawn[i:i + 3] == b"\xff\x00\xff")
            self.assertGreater(magenta, sketched * 0.9, "the sketch kept")
            shown = base64.b64decode(self.js("""const c = document.querySelector('#pict canvas');
                const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data; let s = '';
                for (let i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
                return btoa(s);"""))
            self.assertEqual(shown, drawn, "the canvas shows the new surface")
        finally:
            self.d.set_window_size(900, 800)

    def test_every_control_is_named_by_its_caption(self):
        names = self.js("return [...document.querySelectorAll('#stage button')].map(b => b.textContent)")
        for caption in ["終了", "印刷", "グラフ消去", "拡大", "縮小", "中１Ａ", "中１Ｂ", "中２", "中３", "発展Ａ", "発展Ｂ", "発展Ｃ"]:
            self.assertIn(caption, names)
        self.assertEqual(self.js("return document.querySelectorAll('#stage input[type=radio]').length"), 2)
        self.assertEqual(self.el("#Combo1").get_attribute("role"), "combobox")
        self.assertEqual(self.el("#Combo1").get_attribute("aria-label"), "最大値")
        tip = self.el("#Command11").get_attribute("title")
        self.assertIn("Ctrl+C", tip)
        self.assertIn("Ctrl+S", tip)

    def test_each_kind_through_its_dialog(self):
        kinds = self.js("return front.kinds.map(k => [k.button, k.caption, k.dialog.boxes.length])")
        self.assertEqual(len(kinds), 7)
        before = self.pixels()
        for i, (button, caption, boxes) in enumerate(kinds):
            self.add(button, caption, *["2"] * boxes)
            line = self.view()["legend"][i]
            self.assertEqual(line["y"], "ｙ＝", caption)
        self.assertNotEqual(self.pixels(), before, "the graphs are drawn")

    def test_dialog_text_keeps_the_dialogs_own_look(self):
        """No id twice in the page, so that no rule of the window's reaches
        into a dialog: every label as the desktop sets it, in its own colour,
        upright and regular, without a border or a box behind it."""
        kinds = self.js("return front.kinds.map(k => [k.button, k.caption, k.dialog.labels.map(l => l.color)])")
        for button, caption, colours in kinds:
            d = self.open_dialog(button, caption)
            styles = self.js("""return [...arguments[0].querySelectorAll('.inside .at[data-name]')].map(e => {
                const s = getComputedStyle(e);
                return [e.dataset.name, s.color, s.fontWeight, s.fontStyle, s.borderTopWidth, s.backgroundColor]; })""", d)
            self.assertEqual(len(styles), len(colours), caption)
            for (name, colour, weight, style, border, background), want in zip(styles, colours):
                rgb = "rgb(%d, %d, %d)" % ((want >> 16) & 255, (want >> 8) & 255, want & 255)
                self.assertEqual([colour, weight, style, border, background],
                                 [rgb, "400", "normal", "0px", "rgba(0, 0, 0, 0)"], f"{caption} {name}")
            d.find_element(By.CSS_SELECTOR, "[data-name=Command2]").click()
            self.wait(lambda: not self.js("return !!document.querySelector('dialog[open]')"), "the dialog closes")
        ids = self.js("return [...document.querySelectorAll('[id]')].map(e => e.id)")
        self.assertEqual(sorted(i for i in set(ids) if ids.count(i) > 1), [])

    def test_the_dialogs_look_as_the_desktops(self):
        """Each of the seven coefficient dialogs, pixel for pixel, against
        the desktop's drawn on Qt's offscreen platform (dialog_pixels),
        outside where text is drawn (labels, and the insides of boxes and
        buttons, whose fonts differ): the colours, the places, the boxes'
        sunken frames and the buttons' raised ones. Nothing is focused."""
        tool = os.environ.get("DIALOG_PIXELS")
        if not tool:
            self.fail("no DIALOG_PIXELS: the test command sets it, and the dialogs are never left unchecked")
        folder = tempfile.mkdtemp()
        subprocess.run([tool, folder], check=True, capture_output=True)
        compare = """const [page, desk, rects, done] = arguments;
            const load = src => new Promise(ok => { const i = new Image(); i.onload = () => ok(i); i.src = src; });
            Promise.all([load(page), load(desk)]).then(([a, b]) => {
              const w = b.width, h = b.height;
              if (a.width !== w || a.height !== h) { done(['size', a.width, a.height, w, h]); return; }
              const data = img => { const c = document.createElement('canvas'); c.width = w; c.height = h;
                const g = c.getContext('2d'); g.drawImage(img, 0, 0); return g.getImageData(0, 0, w, h).data; };
              const p = data(a), q = data(b);
              const text = new Uint8Array(w * h);
              for (const [x, y, rw, rh] of rects)
                for (let j = Math.max(0, y); j < Math.min(h, y + rh); ++j)
                  for (let i = Math.max(0, x); i < Math.min(w, x + rw); ++i) text[j * w + i] = 1;
              const wrong = [];
              for (let k = 0; k < w * h; ++k) {
                if (text[k]) continue;
                if (p[4 * k] !== q[4 * k] || p[4 * k + 1] !== q[4 * k + 1] || p[4 * k + 2] !== q[4 * k + 2])
                  wrong.push([k % w, Math.floor(k / w), [p[4 * k], p[4 * k + 1], p[4 * k + 2]], [q[4 * k], q[4 * k + 1], q[4 * k + 2]]]);
              }
              done([wrong.length, wrong.slice(0, 6)]);
            });"""
        kinds = self.js("return front.kinds.map(k => [k.button, k.caption, k.dialog.name])")
        for button, caption, form in kinds:
            d = self.open_dialog(button, caption)
            self.js("document.activeElement.blur()")
            inside = d.find_element(By.CSS_SELECTOR, ".inside")
            # Where text is drawn: each label whole, each box and button inside its two-pixel frame.
            rects = self.js("""const base = arguments[0].getBoundingClientRect();
                return [...arguments[0].querySelectorAll('.at[data-name], input, button')].map(e => {
                  const r = e.getBoundingClientRect(), f = e.matches('input, button') ? 2 : -1;
                  return [Math.round(r.left - base.left) + f, Math.round(r.top - base.top) + f,
                          Math.round(r.width) - 2 * f, Math.round(r.height) - 2 * f]; })""", inside)
            with open(os.path.join(folder, form + ".txt")) as f:
                for line in f:
                    x, y, w, h = map(int, line.split())
                    rects.append([x + 2, y + 2, w - 4, h - 4] if h <= 30 and w <= 60 else [x - 1, y - 1, w + 2, h + 2])
            with open(os.path.join(folder, form + ".png"), "rb") as f:
                desk = "data:image/png;base64," + base64.b64encode(f.read()).decode()
            page = "data:image/png;base64," + inside.screenshot_as_base64
            wrong = self.d.execute_async_script(compare, page, desk, rects)
            self.assertEqual(wrong[0], 0, f"{caption}: {wrong}")
            d.find_element(By.CSS_SELECTOR, "[data-name=Command2]").click()
            self.wait(lambda: not self.js("return !!document.querySelector('dialog[open]:not(#Table)')"), "it closes")
        shutil.rmtree(folder, ignore_errors=True)

    def test_tab_and_reading_go_the_windows_way(self):
        """The document in the window's Tab order, without positive tabindex,
        so that a screen reader reads what Tab reaches in the same order, the
        plane among them; the keys start on 線で描く; Tab never lands on the
        page's body; the combo box's state said; the help line in a
        landmark; Escape anywhere in a dialog is its Cancel."""
        self.assertEqual(self.js("""return [...document.querySelectorAll('[tabindex]')].filter(e => e.tabIndex > 0).length"""), 0)
        self.assertEqual(self.js("return document.activeElement.id"), "Option2", "the first control, never 終了")
        name = "e => e.closest('#pict') ? 'Pict' : e.id"
        want = self.js("return front.layout.tabOrder")
        in_document = self.js("""const order = front.layout.tabOrder;
            return [...document.querySelectorAll('#stage button, #stage input, #pict canvas')].map(%s)
                .filter(i => order.includes(i))""" % name)
        self.assertEqual(in_document, want)
        # What Tab stops at: the enabled controls, the radio pair once (at the one chosen), then round again.
        stops = self.js("""return front.layout.tabOrder.filter(i => { const e = i === 'Pict' ? document.querySelector('#pict canvas')
            : document.getElementById(i); return !e.disabled && !e.hidden && !(e.type === 'radio' && !e.checked); })""")
        self.js("document.activeElement.blur()")
        reached = []
        # The help line's buttons after the window's controls, then round to the plane.
        for _ in stops + ["TableButton", "ShareButton"] + stops[:2]:
            ActionChains(self.d).send_keys(Keys.TAB).perform()
            reached.append(self.js("return (%s)(document.activeElement)" % name))
        self.assertEqual(reached, stops + ["TableButton", "ShareButton"] + stops[:2])
        for _ in range(2):  # from 線で描く back to the plane, and round to the help line's button
            ActionChains(self.d).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.js("return (%s)(document.activeElement)" % name), "ShareButton", "Shift+Tab goes round too")
        # The plane, named and described, with a mark outside its pixels.
        self.js("document.querySelector('#pict canvas').focus({focusVisible: true})")
        ActionChains(self.d).send_keys(Keys.SHIFT).perform()
        self.assertEqual(self.js("return getComputedStyle(document.getElementById('pict')).outlineStyle"), "solid")
        self.assertEqual(self.js("return document.querySelector('#stage').firstElementChild.id"), "Label1")
        combo = self.el("#Combo1")
        self.assertEqual(combo.get_attribute("aria-expanded"), "false")
        self.assertEqual(combo.get_attribute("aria-controls"), "maxima")
        self.assertTrue(self.js("return !!document.getElementById('help').closest('main, footer, [role=contentinfo]')"))
        d = self.open_dialog("Command7", self.js("return front.kinds[4].caption"))
        tabbed = self.js("""return [...arguments[0].querySelectorAll('input, button')].filter(e => e.tabIndex >= 0)
            .map(e => e.dataset.name)""", d)
        self.assertEqual(tabbed, [n for n in self.js("return front.kinds[4].dialog.tabOrder") if n in tabbed])
        ok = d.find_element(By.CSS_SELECTOR, "[data-name=Command1]")
        self.js("arguments[0].focus()", ok)
        ActionChains(self.d).send_keys(Keys.ESCAPE).perform()
        self.wait(lambda: not self.js("return !!document.querySelector('dialog[open]')"), "Escape on a button cancels")
        self.assertEqual(self.view()["legend"][0]["y"], "", "nothing drawn")

    def test_a_screen_reader_hears_the_graphs(self):
        """Chromium's own accessibility tree: the plane named and described
        in words as the run goes, each formula said as mathematics, the
        legend's χ and bare exponents kept out, each dialog described by
        its formula and hints and each box named by its coefficient, and
        what each press did announced politely, the same words again too."""
        def tree():
            return [n for n in self.d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"] if not n.get("ignored")]
        def value(n, key):
            return n.get(key, {}).get("value", "")
        def texts():
            return [value(n, "name") for n in tree() if value(n, "role") == "StaticText"]
        self.assertIn("座標平面", [value(n, "name") for n in tree() if value(n, "role") == "image"])
        self.assertIn("最大値 13、x も y も −13 から 13 まで。線で描く。グラフはありません。", texts())
        d = self.open_dialog("Command6", self.js("return front.kinds[3].caption"))
        dialog = [n for n in tree() if value(n, "role") == "dialog"][0]
        self.assertEqual(value(dialog, "description"), "２乗に比例、y = a x の 2 乗。ａの値を入力しなさい。")
        self.assertEqual([value(n, "name") for n in tree() if value(n, "role") == "textbox"], ["y = a x の 2 乗 の a"])
        d.find_element(By.CSS_SELECTOR, "[data-name=Command2]").click()
        self.add("Command6", self.js("return front.kinds[3].caption"), "0.5")
        self.add("Command4", self.js("return front.kinds[1].caption"), "-6")
        said = lambda: self.el("#Said").get_attribute("textContent").strip()
        self.assertEqual(said(), "グラフをかきました。y = −x 分の 6。")
        self.assertEqual(self.el("#Said").get_attribute("aria-live"), "polite")
        self.assertIn("最大値 13、x も y も −13 から 13 まで。線で描く。グラフ 2 本。"
                      "1 本目、えんじ、y = 0.5 x の 2 乗、線。2 本目、紫、y = −x 分の 6、線。"
                      "← → でグラフをなぞり、H で音で聞けます。", texts())
        self.assertFalse([t for t in texts() if "χ" in t], "the legend's own text is read")
        self.el("#Command9").click()  # 拡大
        self.wait(lambda: said() == "最大値 12。", "the zoom is announced")
        self.el("#Command8").click()  # the oldest erased
        self.wait(lambda: said() == "いちばん古いグラフを消しました。残り 1 本。", "the erase is announced")
        self.assertIn("最大値 12、x も y も −12 から 12 まで。線で描く。グラフ 1 本。1 本目、紫、y = −x 分の 6、線。"
                      "← → でグラフをなぞり、H で音で聞けます。", texts())
        # At maximum 1 a further 拡大 says the same again: the region's text changes all the same.
        self.js("front.Op('pickMaximum', '1')")
        before = self.el("#Said").get_attribute("textContent")
        self.el("#Command9").click()
        self.wait(lambda: self.el("#Said").get_attribute("textContent") != before, "the same words announced again")
        self.assertEqual(said(), "最大値 1。")

    def test_no_accessibility_violation_by_axe(self):
        """axe-core, a checker nobody here wrote, at a pinned version: no
        violation on the start page, in each of the seven dialogs, the
        ten-graph warning, the name prompt and a ten-graph scene with a name."""
        violations = self.axe

        violations("the start page")
        for button, caption in self.js("return front.kinds.map(k => [k.button, k.caption])"):
            d = self.open_dialog(button, caption)
            violations(caption)
            d.find_element(By.CSS_SELECTOR, "[data-name=Command2]").click()
            self.wait(lambda: not self.js("return !!document.querySelector('dialog[open]')"), "the dialog closes")
        for _ in range(10):
            self.add("Command6", self.js("return front.kinds[3].caption"), "0.5")
        self.el("#Command3").click()
        self.wait(lambda: self.js("return !!document.querySelector('dialog.box[open]')"), "the warning")
        violations("the ten-graph warning")
        self.d.switch_to.active_element.send_keys(Keys.ENTER)
        self.js("window.print = () => {}")
        self.el("#Command11").click()
        self.wait(lambda: self.js("return !!document.querySelector('dialog.box[open] input')"), "the name prompt")
        violations("the name prompt")
        self.d.switch_to.active_element.send_keys("Sato", Keys.ENTER)
        self.wait(lambda: self.view()["name"] == "名前：Sato", "the name on the plane")
        violations("ten graphs with a name")
        self.js("dispatchEvent(new Event('afterprint'))")
        self.el("#TableButton").click()
        self.wait(lambda: self.js("return document.getElementById('Table').open"), "the table opens")
        violations("the table of ten graphs")

    def test_no_label_touches_a_box_with_a_wide_fallback_font(self):
        # A Chromebook without the IPA fonts: a wider font in their place.
        self.js("document.getElementById('stage').style.fontFamily = '\"DejaVu Sans\"'")
        for button, caption in self.js("return front.kinds.map(k => [k.button, k.caption])"):
            with self.subTest(caption=caption):
                self.open_dialog(button, caption)
                touching = self.js("""const d = document.querySelector('dialog[open]'), r = e => e.getBoundingClientRect();
                    const hit = (a, b) => a.left < b.right + 2 && b.left - 2 < a.right && a.top < b.bottom && b.top < a.bottom;
                    const out = [];
                    for (const l of d.querySelectorAll('.inside > [data-name^=Label]'))
                      for (const b of d.querySelectorAll('input'))
                        if (l.textContent && hit(r(l), r(b))) out.push(l.textContent + ' / ' + b.dataset.name);
                    return out;""")
                self.assertEqual(touching, [])
                self.d.switch_to.active_element.send_keys(Keys.ESCAPE)
                self.wait(lambda: not self.js("return !!document.querySelector('dialog[open]')"), "closed")

    def test_enter_walks_the_boxes_escape_cancels(self):
        d = self.open_dialog("Command7", self.js("return front.kinds[4].caption"))
        size = self.js("const r = document.querySelector('dialog[open] .close').getBoundingClientRect(); return [r.width, r.height]")
        self.assertGreaterEqual(min(size), 24, f"the dialog's × is {size}")
        active = lambda: self.js("return document.activeElement.dataset.name")
        self.assertEqual(active(), "Text1")
        self.assertTrue(self.js("const a = document.activeElement; return a.selectionStart === 0 && a.selectionEnd === a.value.length"))
        seen = [active()]
        for _ in range(3):
            self.d.switch_to.active_element.send_keys(Keys.ENTER)
            seen.append(active())
        self.assertEqual(len(set(seen)), 4, seen)
        self.d.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.wait(lambda: not self.js("return !!document.querySelector('dialog[open]')"), "Escape closes")
        self.assertEqual(self.view()["legend"][0]["y"], "", "nothing added")

    def test_a_number_too_large_is_refused_in_its_box(self):
        self.open_dialog("Command3", self.js("return front.kinds[0].caption"))
        self.d.switch_to.active_element.send_keys("1e39", Keys.ENTER)
        self.wait(lambda: self.js("return !!document.querySelector('dialog.box[open]')"), "the refusal")
        box = self.el("dialog.box[open]")
        self.assertIn("a に入れた数は使えません。", box.text)
        self.assertIn("大きすぎます。", box.text)
        self.assertEqual(self.js("return document.activeElement.textContent"), "OK")
        self.d.switch_to.active_element.send_keys(Keys.ENTER)
        self.wait(lambda: not self.js("return !!document.querySelector('dialog.box[open]')"), "OK closes the box")
        self.assertTrue(self.js("return !!document.querySelector('dialog[open]')"), "the dialog stays")
        self.assertEqual(self.js("return document.activeElement.dataset.name"), "Text1")
        self.assertTrue(self.js("const a = document.activeElement; return a.selectionStart === 0 && a.selectionEnd === a.value.length"))
        self.d.switch_to.active_element.send_keys("4", Keys.ENTER)
        self.wait(lambda: not self.js("return !!document.querySelector('dialog[open]')"), "accepted")
        self.assertEqual(self.view()["legend"][0]["rhs"].strip(), "4χ")

    def test_every_tick_label_glyph_is_whole(self):
        self.assertEqual(self.js(GLYPHS_WHOLE), [])

    def test_the_ten_graph_warning_is_a_box_in_the_page(self):
        for _ in range(10):
            self.add("Command3", self.js("return front.kinds[0].caption"), "1")
        self.el("#Command3").click()
        self.wait(lambda: self.js("return !!document.querySelector('dialog.box[open]')"), "the warning")
        box = self.el("dialog.box[open]")
        self.assertEqual(box.get_attribute("aria-label"), "お願い")
        self.assertIn("これ以上グラフはかけません。", box.text)
        self.assertEqual(self.js("return document.activeElement.textContent"), "OK")
        self.d.switch_to.active_element.send_keys(Keys.ENTER)
        self.wait(lambda: not self.js("return !!document.querySelector('dialog[open]')"), "OK closes it")
        # Every legend text of the ten stands out 3:1 or more from its peach.
        contrasts = self.js("""
            const lum = c => { const [r, g, b] = c.match(/\\d+/g).slice(0, 3).map(v => {
                const s = v / 255; return s <= 0.04045 ? s / 12.92 : Math.pow((s + 0.055) / 1.055, 2.4); });
              return 0.2126 * r + 0.7152 * g + 0.0722 * b; };
            return [...document.querySelectorAll('.legend')].filter(e => e.textContent.trim()).map(e => {
              const t = lum(getComputedStyle(e).color), p = lum(getComputedStyle(e).backgroundColor);
              return (Math.max(t, p) + 0.05) / (Math.min(t, p) + 0.05); });""")
        self.assertGreaterEqual(len(contrasts), 20)
        self.assertGreaterEqual(min(contrasts), 3.0, contrasts)
        # Under each line a stroke in its graph's colour, nine colours for ten
        # (the first and the tenth share one); the ten graphs lie on one
        # another, so the canvas shows the colour of the last, on top.
        strokes = self.js("""
            const g = document.querySelector('#pict canvas').getContext('2d');
            const c = g.canvas, d = g.getImageData(0, 0, c.width, c.height).data;
            const drawn = new Set();
            for (let i = 0; i < d.length; i += 4) drawn.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
            return [...document.querySelectorAll('#pict .stroke')].map(e => {
              const [r, gr, b] = getComputedStyle(e).backgroundColor.match(/\d+/g).map(Number);
              const rect = e.getBoundingClientRect();
              return [e.hidden, drawn.has((r << 16) | (gr << 8) | b), `${r},${gr},${b}`, rect.width, rect.height]; });""")
        self.assertEqual(len(strokes), 10)
        self.assertTrue(strokes[9][1], f"no graph drawn in the last stroke's {strokes[9][2]}")
        for hidden, drawn, colour, w, h in strokes:
            self.assertFalse(hidden)
            self.assertGreaterEqual(w, 24)
            self.assertGreaterEqual(h, 2)
        self.assertEqual(len({s[2] for s in strokes}), 9)

    def test_points_zoom_the_combo_and_erase(self):
        self.el("#Option1").click()
        self.add("Command6", self.js("return front.kinds[3].caption"), "0.5")
        point = self.el("#Command1")
        self.assertTrue(point.is_displayed() and point.is_enabled())
        before = self.pixels()
        point.click()
        self.assertNotEqual(self.pixels(), before)
        self.el("#Command9").click()
        self.assertEqual(self.view()["comboText"].strip(), "12")
        combo = self.el("#Combo1")
        combo.click()
        combo.send_keys(Keys.CONTROL, "a")
        combo.send_keys("50")
        self.assertEqual(self.js("return front.page.view().comboText").strip(), "50")
        self.el("#Command8").click()
        self.assertEqual(self.view()["legend"][0]["y"], "")

    def test_a_drag_sketches_and_a_right_click_redraws(self):
        canvas = self.el("#pict canvas")
        clean = self.pixels()
        ActionChains(self.d).move_to_element_with_offset(canvas, -150, -150).click_and_hold() \
            .move_by_offset(60, 20).move_by_offset(60, 40).release().perform()
        drawn = self.pixels()
        self.assertNotEqual(drawn, clean)
        magenta = sum(1 for i in range(0, len(drawn), 4) if drawn[i:i + 3] == b"\xff\x00\xff")
        self.assertGreater(magenta, 50, "the stroke in magenta")
        ActionChains(self.d).move_to_element(canvas).context_click().perform()
        self.assertEqual(self.pixels(), clean, "the right click redraws")
        self.assertFalse(self.js("return !!document.querySelector('dialog[open]')"))

    def test_touch_sketches_and_a_long_press_redraws(self):
        clean = self.pixels()
        r = self.js("const r = document.querySelector('#pict canvas').getBoundingClientRect(); return [r.left, r.top]")
        touch = lambda kind, points: self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": r[0] + x, "y": r[1] + y} for x, y in points]})
        touch("touchStart", [(100, 100)])
        for k in range(1, 11):
            touch("touchMove", [(100 + 10 * k, 100 + 5 * k)])
        touch("touchEnd", [])
        sketched = self.pixels()
        self.assertNotEqual(sketched, clean, "a finger sketches")
        # A finger that rests at the end of a stroke keeps what it drew.
        touch("touchStart", [(100, 200)])
        for k in range(1, 11):
            touch("touchMove", [(100 + 10 * k, 200)])
        time.sleep(1.0)
        touch("touchEnd", [])
        self.assertTrue(self.pixels() != clean, "a finger resting after its stroke wiped the sketch")
        touch("touchStart", [(300, 300)])
        time.sleep(1.0)
        touch("touchEnd", [])
        self.wait(lambda: self.pixels() == clean, "a long press redraws, as a right click does")

    def test_print_asks_the_name_and_gives_one_a4_landscape_page(self):
        self.add("Command3", self.js("return front.kinds[0].caption"), "2")
        # The browser's print dialog cannot be driven here: it is noted, and
        # the page is printed through the DevTools protocol instead.
        # The browser's dialog stays open until the page has been printed: afterprint comes after.
        self.js("window.print = () => { window.printAsked = (window.printAsked || 0) + 1; }")
        self.el("#Command11").click()
        self.wait(lambda: self.js("return !!document.querySelector('dialog.box[open] input')"), "the name prompt")
        self.assertEqual(self.el("dialog.box[open]").get_attribute("aria-label"), "印刷")
        self.d.switch_to.active_element.send_keys("Sato", Keys.ENTER)
        self.wait(lambda: self.view()["name"] == "名前：Sato", "the name on the plane")
        self.wait(lambda: self.js("return window.printAsked") == 1, "the browser's print asked for once")
        # No focus mark on paper: 印刷 was pressed, yet nothing is focused while it prints.
        self.assertEqual(self.js("return document.activeElement === document.body"), True)
        pdf = base64.b64decode(self.d.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})["data"])
        self.js("dispatchEvent(new Event('afterprint'))")
        # Then the keys are back on 印刷; whether the pupil printed or cancelled
        # in the browser's dialog nobody can tell, and nothing says "printed".
        self.assertEqual(self.js("return document.activeElement.id"), "Command11")
        self.wait(lambda: self.el("#Said").get_attribute("textContent").strip() == "印刷の画面を閉じました。",
                  "the print dialog's end said as it is")
        self.assertFalse(self.js("return !!document.querySelector('#pict .printed')"), "the paper's surface gone after")
        path = os.path.join(self.downloads, "page.pdf")
        with open(path, "wb") as f:
            f.write(pdf)
        info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
        self.assertRegex(info, r"Pages:\s+1\n")
        size = [float(x) for x in info.split("Page size:")[1].split("pts")[0].split(" x ")]
        self.assertAlmostEqual(size[0], 841.9, delta=2, msg=info)
        self.assertAlmostEqual(size[1], 595.3, delta=2, msg=info)
        text = subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True).stdout
        self.assertIn("名前：Sato", text)
        # The stage fills most of the page's width: fitted, not a corner of it.
        subprocess.run(["pdftoppm", "-r", "20", "-gray", "-singlefile", path, os.path.join(self.downloads, "small")], check=True)
        with open(os.path.join(self.downloads, "small.pgm"), "rb") as f:
            fields = f.read().split(maxsplit=4)
        w, h, gray = int(fields[1]), int(fields[2]), fields[4]
        cols = [c for c in range(w) if min(gray[c::w]) < 250]
        self.assertGreater(cols[-1] - cols[0], 0.8 * w)
        # The surface at 300 pixels an inch or more, a whole multiple of its own.
        images = subprocess.run(["pdfimages", "-list", path], capture_output=True, text=True).stdout.splitlines()[2:]
        surface = max((l.split() for l in images), key=lambda f: int(f[3]) * int(f[4]))
        self.assertEqual(int(surface[3]) % 653, 0, images)
        self.assertGreaterEqual(int(surface[12]), 300, images)
        # The window's colours on paper: its green around the plane, the legend's peach.
        subprocess.run(["pdftoppm", "-r", "50", "-singlefile", path, os.path.join(self.downloads, "colour")], check=True)
        with open(os.path.join(self.downloads, "colour.ppm"), "rb") as f:
            fields = f.read().split(maxsplit=4)
        w, h, rgb = int(fields[1]), int(fields[2]), fields[4]
        colours = {bytes(rgb[i:i + 3]) for i in range(0, len(rgb), 3)}
        self.assertIn(b"\x00\xff\x00", colours, "the window's green")
        self.assertIn(b"\xff\xe0\xc0", colours, "the legend's peach")

    def test_print_is_usable_again_where_no_afterprint_comes(self):
        # Headless Chromium's print() returns at once and sends no afterprint.
        self.add("Command3", self.js("return front.kinds[0].caption"), "2")
        for name in ("Sato", "Kato"):
            self.el("#Command11").click()
            self.wait(lambda: self.js("return !!document.querySelector('dialog.box[open] input')"), "the name prompt")
            self.d.switch_to.active_element.send_keys(name, Keys.ENTER)
            self.wait(lambda: self.view()["name"] == "名前：" + name, "the name on the plane")
            self.wait(lambda: self.js("return !!document.querySelector('#pict .printed')"), "the paper's surface")
            time.sleep(0.3)
            # The pupil's next touch ends the print; it then goes on to what it touched.
            ActionChains(self.d).move_to_element(self.el("#help")).click().perform()
            self.wait(lambda: self.el("#Said").get_attribute("textContent").strip() == "印刷の画面を閉じました。",
                      "the end said")
            self.assertFalse(self.js("return !!document.querySelector('#pict .printed')"))
            self.assertFalse(self.js("return document.body.classList.contains('busy')"))

    def test_ctrl_s_downloads_the_picture(self):
        for f in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, f))
        self.el("#Command9").click()
        ActionChains(self.d).key_down(Keys.CONTROL).send_keys("s").key_up(Keys.CONTROL).perform()
        self.wait(lambda: any(f.endswith(".png") for f in os.listdir(self.downloads)), "a PNG arrives")
        name = [f for f in os.listdir(self.downloads) if f.endswith(".png")][0]
        self.assertEqual(name, "グラフ.png")
        size = subprocess.run(["identify", "-format", "%wx%h", os.path.join(self.downloads, name)],
                              capture_output=True, text=True).stdout
        self.assertEqual(size, f"{653 * 2}x{(533 + 19) * 2}")

    def test_ctrl_c_copies_or_tells_why_not(self):
        origin = self.server.url.rstrip("/")
        self.d.execute_cdp_cmd("Browser.grantPermissions", {"origin": origin,
                               "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        ActionChains(self.d).key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
        self.wait(lambda: self.el("#Notice").text == "グラフを画像としてコピーしました。", "the copy's notice")
        types = self.d.execute_async_script("""const done = arguments[0];
            navigator.clipboard.read().then(items => done(items.flatMap(i => i.types)), e => done(String(e)));""")
        self.assertIn("image/png", types)
        self.d.execute_cdp_cmd("Browser.resetPermissions", {})
        self.d.execute_cdp_cmd("Browser.setPermission", {"origin": origin, "permission": {"name": "clipboard-write"},
                                                         "setting": "denied"})
        self.js("document.getElementById('Notice').textContent = ''")
        ActionChains(self.d).key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
        self.wait(lambda: self.js("return !!document.querySelector('dialog.box[open]')"), "the refusal is told")
        box = self.el("dialog.box[open]")
        self.assertEqual(box.get_attribute("aria-label"), "コピーエラー")
        self.assertIn("コピーできませんでした。", box.text)
        self.assertEqual(self.el("#Notice").text, "", "never told as done")
        self.d.execute_cdp_cmd("Browser.resetPermissions", {})

    def table(self):
        """The table's text as it stands in the page: a list of rows of cells."""
        return self.js("""return [...document.querySelectorAll('#Table tr')]
            .map(tr => [...tr.children].map(c => [...c.childNodes]
                .filter(n => !(n.classList && n.classList.contains('unseen'))).map(n => n.textContent).join('')))""")

    def test_the_table_of_values(self):
        """表 from the help line and from a legend line: a real table, read by
        its headers, following the run, copied whole by Ctrl+C, closed by
        Escape, outside the Tab order."""
        origin = self.server.url.rstrip("/")
        self.d.execute_cdp_cmd("Browser.grantPermissions", {"origin": origin,
                               "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.add("Command6", self.js("return front.kinds[3].caption"), "2")
        self.add("Command4", self.js("return front.kinds[1].caption"), "6")
        self.js("document.getElementById('Command11').focus()")
        self.el("#TableButton").click()
        self.wait(lambda: self.js("return document.getElementById('Table').open"), "the table opens")
        self.assertFalse(self.js("return document.getElementById('Table').matches(':modal')"), "the window goes on")
        self.assertTrue(self.js("return document.getElementById('Table').contains(document.activeElement)"))
        rows = self.table()
        self.assertEqual(rows[0], ["ｘ", "y = 2x²", "y = 6/x"])
        self.assertEqual([r[0] for r in rows[1:]], [str(x) for x in range(-13, 14)])
        self.assertEqual(rows[1 + 13], ["0", "0", "定義されない"])
        self.assertEqual(rows[1 + 13 + 3], ["3", "18", "2"])
        # Each graph's heading with a stroke of the graph's own colour (the
        # legend's strokes are in the graphs' colours).
        shadows = self.js("return [...document.querySelectorAll('#Table thead th')].slice(1).map(e => getComputedStyle(e).boxShadow)")
        colours = self.js("return [...document.querySelectorAll('#pict .stroke')].slice(0, 2).map(e => getComputedStyle(e).backgroundColor)")
        for shadow, colour in zip(shadows, colours):
            self.assertIn(colour, shadow)
        # The browser's own accessibility tree: a header for each column and row.
        tree = self.d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        named = lambda role: [n.get("name", {}).get("value") for n in tree
                              if n.get("role", {}).get("value") == role and not n.get("ignored")]
        self.assertEqual(named("columnheader"), ["ｘ", "y = 2 x の 2 乗", "y = x 分の 6"])
        self.assertEqual(named("rowheader"), [str(x).replace("-", "−") for x in range(-13, 14)])  # read "minus"
        self.assertEqual(len(named("cell")), 27 * 2)
        # Its Tab stops, the scrolling region, 交点 and 音で聞く, come after the
        # window's controls and the help line; the × is none.
        self.assertEqual(self.js("""return [...document.querySelectorAll('#Table *')].filter(e => e.tabIndex >= 0)
            .map(e => e.className)"""), ["scroll", "crossings", "sound"])
        self.assertEqual(self.js("""const all = [...document.querySelectorAll('button, input, [tabindex="0"]')]
            .filter(e => e.tabIndex >= 0); return all.slice(-5).map(e => e.id || e.className)"""),
                         ["TableButton", "ShareButton", "scroll", "crossings", "sound"])
        # It follows the run: zoom, a new graph, the erase.
        self.el("#Command9").click()
        self.wait(lambda: len(self.table()) == 1 + 25, "the table follows the zoom")
        self.add("Command5", self.js("return front.kinds[2].caption"), "1", "-1")
        self.wait(lambda: self.table()[0][-1] == "y = x − 1", "the table follows a new graph")
        self.el("#Command8").click()
        self.wait(lambda: self.table()[0] == ["ｘ", "y = 6/x", "y = x − 1"], "the table follows the erase")
        # Ctrl+C in it copies it whole, tab-separated, and says so.
        self.el("#Table .scroll").click()
        ActionChains(self.d).key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
        self.wait(lambda: self.el("#Notice").text == "表をコピーしました。", "the copy's notice")
        text = self.d.execute_async_script("""const done = arguments[0];
            navigator.clipboard.readText().then(done, e => done(String(e)));""")
        lines = text.split("\n")
        self.assertEqual(lines[0], "ｘ\ty = 6/x\ty = x − 1")
        self.assertEqual(lines[1], "-12\t-0.5\t-13")
        self.assertEqual(lines[13], "0\t定義されない\t-1")
        self.assertEqual(len(lines), 1 + 25 + 1)  # the last line ends too
        # Escape closes it, and the focus goes back where it was.
        ActionChains(self.d).send_keys(Keys.ESCAPE).perform()
        self.wait(lambda: not self.js("return document.getElementById('Table').open"), "Escape closes it")
        self.assertFalse(self.view()["tableShown"])
        self.assertEqual(self.js("return document.activeElement.id"), "TableButton", "the focus back where it was")
        # A click on a legend line with a graph opens it with that column marked;
        # one without a graph does nothing.
        canvas = self.el("#pict canvas")
        r = self.js("const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.width]", canvas)
        k = r[2] / 653
        at = lambda x, y: ActionChains(self.d).move_to_element_with_offset(canvas, (x - 326.5) * k, (y - 266.5) * k)
        at(596, 64 + 80 + 16).click().perform()
        time.sleep(0.2)
        self.assertFalse(self.js("return document.getElementById('Table').open"), "a line without a graph")
        at(596, 64 + 16).click().perform()
        self.wait(lambda: self.js("return document.getElementById('Table').open"), "the legend line opens it")
        self.assertEqual(self.js("return document.querySelector('#Table thead th.marked').firstChild.textContent"), "y = x − 1")
        self.assertEqual(self.js("return document.querySelector('#Table thead th[aria-current=true]').firstChild.textContent"),
                         "y = x − 1")
        self.assertEqual(self.js("return document.querySelectorAll('#Table tbody td.marked').length"), 25)
        # Its × closes it too: the only way on a tablet, so a target a finger hits.
        size = self.js("const r = document.querySelector('#Table .close').getBoundingClientRect(); return [r.width, r.height]")
        self.assertGreaterEqual(min(size), 24, size)
        self.el("#Table .close").click()
        self.wait(lambda: not self.js("return document.getElementById('Table').open"), "the × closes it")
        self.d.execute_cdp_cmd("Browser.resetPermissions", {})

    def test_the_table_takes_free_room_and_moves_by_its_title(self):
        """A laptop's 1366 x 768 with seven graphs: beside the window,
        narrowed; an iPad upright: below it. Never over a control or the
        plane while the screen has room; moved by its title, it stays."""
        try:
            for w, h, dpr, touch, where in ((1366, 768, 1, False, "beside"), (820, 1180, 2, True, "below")):
                with self.subTest(screen=(w, h)):
                    self.open_at(w, h, dpr, touch)
                    for i in range(7):
                        self.add("Command3", self.js("return front.kinds[0].caption"), str(i + 1))
                    self.el("#TableButton").click()
                    self.wait(lambda: self.js("return document.getElementById('Table').open"), "the table opens")
                    box = self.js("""const r = e => { const b = e.getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
                        return {table: r(document.getElementById('Table')), stage: r(document.getElementById('stage')),
                                help: r(document.getElementById('help')), view: [innerWidth, innerHeight]};""")
                    t, s, hp = box["table"], box["stage"], box["help"]
                    self.assertTrue(t[0] >= 0 and t[1] >= 0 and t[2] <= box["view"][0] + 0.5 and t[3] <= box["view"][1] + 0.5,
                                    f"inside the viewport: {box}")
                    overlap = lambda a, b: a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]
                    self.assertFalse(overlap(t, s), f"over the window: {box}")
                    self.assertFalse(overlap(t, hp), f"over the help line: {box}")
                    if where == "beside":
                        self.assertGreaterEqual(t[0], s[2])
                    else:
                        self.assertGreaterEqual(t[1], hp[3])
                    # Every column still reachable: the table scrolls where it was narrowed.
                    self.assertTrue(self.js("const s = document.querySelector('#Table .scroll'); return s.scrollWidth <= s.clientWidth + 1 || getComputedStyle(s).overflowX === 'auto'"))
                    # Dragged by its title, it goes with the pointer and stays.
                    bar = self.el("#Table .titlebar")
                    ActionChains(self.d).move_to_element_with_offset(bar, -20, 0).click_and_hold().move_by_offset(-60, 40).release().perform()
                    moved = self.js("const b = document.getElementById('Table').getBoundingClientRect(); return [b.left, b.top]")
                    self.assertAlmostEqual(moved[0], max(0, t[0] - 60), delta=2)
                    self.assertAlmostEqual(moved[1], t[1] + 40, delta=2)
                    self.add("Command3", self.js("return front.kinds[0].caption"), "8")
                    again = self.js("const b = document.getElementById('Table').getBoundingClientRect(); return [b.left, b.top]")
                    self.assertEqual(again, moved, "it stays where the pupil put it")
        finally:
            self.d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            self.d.get(self.server.url)

    def test_what_stands_beside_the_window_scales_with_it(self):
        """On a projector the window is shown 1.75 times; its dialogs, boxes,
        help line and table are as large, each dialog's inside where the
        window's layout puts it; at 1 too."""
        try:
            for w, h, k in ((1920, 1080, 1.75), (900, 700, 1)):
                with self.subTest(scale=k):
                    self.open_at(w, h)
                    self.assertEqual(self.js("return front.scale"), k)
                    ratio = "e => e.getBoundingClientRect().width / e.offsetWidth"
                    self.assertAlmostEqual(self.js(f"return ({ratio})(document.getElementById('help'))"), k, delta=0.01)
                    self.open_dialog("Command3", self.js("return front.kinds[0].caption"))
                    got = self.js(f"""const d = document.querySelector('dialog[open]'), i = d.querySelector('.inside');
                        const s = document.getElementById('stage').getBoundingClientRect(), r = i.getBoundingClientRect();
                        return [({ratio})(d), (r.left - s.left) / {k}, (r.top - s.top) / {k}, front.layout.dialogX, front.layout.dialogY];""")
                    self.assertAlmostEqual(got[0], k, delta=0.01, msg="the dialog at the window's scale")
                    self.assertAlmostEqual(got[1], got[3], delta=1.5, msg=f"its inside's left: {got}")
                    self.assertAlmostEqual(got[2], got[4], delta=1.5, msg=f"its inside's top: {got}")
                    self.d.switch_to.active_element.send_keys(Keys.ESCAPE)
                    self.wait(lambda: not self.js("return !!document.querySelector('dialog[open]')"), "closed")
                    self.el("#TableButton").click()
                    self.wait(lambda: self.js("return document.getElementById('Table').open"), "the table opens")
                    self.assertAlmostEqual(self.js(f"return ({ratio})(document.getElementById('Table'))"), k, delta=0.01)
        finally:
            self.d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            self.d.get(self.server.url)

    def test_a_lesson_by_keys_alone(self):
        """The keys and the live region through a lesson (lesson.py, the same
        in Firefox and WebKitGTK): the first focus, the plane, 点で描く by an
        arrow, a graph, three passes by Space with the keys kept, 拡大, Esc
        five times on every control of a dialog leaving no ghost, a typed
        maximum said once, Ctrl+C past 最大値, 表 by its rows."""
        origin = self.server.url.rstrip("/")
        self.d.execute_cdp_cmd("Browser.grantPermissions", {"origin": origin,
                               "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        Lesson(SeleniumKeys(self.d), self.fail).run()
        self.d.execute_cdp_cmd("Browser.resetPermissions", {})

    def test_the_sound_heard_is_the_programs_own(self):
        """H on the plane hands Web Audio the program's samples; rendered
        offline through the page's own source they come out as they went
        in, both channels, and the source the page plays holds the same.
        The table's 音で聞く plays the marked graph the same way."""
        self.add("Command6", "中３", "0.5")
        self.js("""window.played = [];
            const play = front.Play.bind(front);
            front.Play = (samples, rate) => { window.played.push({samples: Float32Array.from(samples), rate}); return play(samples, rate); };""")
        self.js("front.canvas.focus()")
        ActionChains(self.d).send_keys("h").perform()
        self.wait(lambda: self.js("return window.played.length") == 1, "H hands over a sound")
        found = self.d.execute_async_script("""const done = arguments[arguments.length - 1];
            const {samples, rate} = window.played[0], frames = samples.length / 2;
            const offline = new OfflineAudioContext(2, frames, rate);
            SoundSource(offline, samples, rate).start();
            offline.startRendering().then(b => {
              const L = b.getChannelData(0), R = b.getChannelData(1);
              let worst = 0, energy = 0;
              for (let i = 0; i < frames; ++i) {
                worst = Math.max(worst, Math.abs(L[i] - samples[2 * i]), Math.abs(R[i] - samples[2 * i + 1]));
                energy += samples[2 * i] ** 2 + samples[2 * i + 1] ** 2;
              }
              const live = front.sound && front.sound.buffer;
              let same = !!live && live.length === frames;
              for (let i = 0; same && i < frames; i += 97) same = live.getChannelData(0)[i] === samples[2 * i] && live.getChannelData(1)[i] === samples[2 * i + 1];
              done({worst, energy, frames, rate, same, said: document.getElementById('Said').textContent});
            }, e => done({error: String(e)}));""")
        self.assertNotIn("error", found)
        self.assertEqual((found["rate"], found["frames"]), (44100, 176400), "four seconds at 44.1 kHz")
        self.assertGreater(found["energy"], 100)
        self.assertLessEqual(found["worst"], 1e-7, "rendered as it was made")
        if found["said"].startswith("音を出せませんでした"):
            self.assertFalse(found["same"])
        else:
            self.assertTrue(found["same"], "the source playing holds the program's samples")
            self.assertEqual(found["said"].strip(), "音で聞きます。y = 0.5 x の 2 乗。")
        ActionChains(self.d).send_keys(Keys.ESCAPE).perform()
        self.wait(lambda: self.js("return front.sound") is None, "Escape stops it")
        self.el("#TableButton").click()
        self.wait(lambda: self.js("return document.getElementById('Table').open"), "表 opens")
        self.el("#Table button.sound").click()
        self.wait(lambda: self.js("return window.played.length") == 2, "音で聞く hands over a sound")
        self.assertTrue(self.js("""const a = window.played[0].samples, b = window.played[1].samples;
            return a.length === b.length && a.every((v, i) => v === b[i]);"""), "the same graph, the same sound")

    def decoded(self):
        """What zbarimg (Debian's zbar-tools, a reader nobody here wrote) reads off the screen's pixels."""
        png = os.path.join(self.downloads, "code.png")
        with open(png, "wb") as f:
            f.write(self.d.get_screenshot_as_png())
        out = subprocess.run(["zbarimg", "--raw", "-q", png], capture_output=True, text=True)
        return out.stdout.strip()

    def test_a_link_for_the_whole_class(self):
        """共有 makes a link to this page with the run in its fragment, copied
        and shown as a QR code that decodes to it at 1 and on a projector;
        the page opened with it (also offline) draws the same picture, legend
        and table; a damaged link is refused with why and draws nothing."""
        origin = self.server.url.rstrip("/")
        self.d.execute_cdp_cmd("Browser.grantPermissions", {"origin": origin,
                               "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        try:
            for w, h, k in ((900, 700, 1), (1920, 1080, 1.75)):
                with self.subTest(scale=k):
                    self.open_at(w, h)
                    self.add("Command3", "中１Ａ", "2")
                    self.add("Command5", "中２", "-1", "4")
                    self.add("Command6", "中３", "1/3")
                    picture, view = self.pixels(), self.view()
                    self.el("#ShareButton").click()
                    self.wait(lambda: self.js("return !!document.querySelector('#Share[open]')"), "共有 shows the link")
                    link = self.el("#Share .link").text
                    self.assertTrue(link.startswith(self.server.url.split("#")[0] + "#zu=1&max=13&"), link)
                    self.assertIn(":1/3:", link, "1/3 stays 1/3")
                    self.assertEqual(self.decoded(), link, "the code on the screen reads as the link")
                    self.wait(lambda: self.js("return navigator.clipboard.readText()") == link, "the link copied")
                    if k == 1:
                        self.axe("共有 shown")
                    self.el("#Share button").click()
                    self.d.get("about:blank")
                    self.d.get(link)
                    self.wait(lambda: self.js("return document.body.dataset.ready") == "yes", "ready with the link")
                    self.wait(lambda: self.view()["said"] == "リンクのグラフを開きました。グラフ 3 本。", "the run opened")
                    self.assertEqual(self.pixels(), picture, "the same picture")
                    opened = self.view()
                    self.assertEqual(opened["legend"], view["legend"])
                    self.assertEqual(opened["planeText"], view["planeText"])
        finally:
            self.d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            self.d.execute_cdp_cmd("Browser.resetPermissions", {})
        # Offline, from the service worker, the same link opens the same run.
        self.wait(lambda: self.js("return !!navigator.serviceWorker.controller"), "the service worker controls the page")
        server = self.server
        server.stop()
        try:
            self.d.get("about:blank")
            self.d.get(link)
            self.wait(lambda: self.js("return document.body.dataset.ready") == "yes", "ready offline")
            self.wait(lambda: self.view()["said"] == "リンクのグラフを開きました。グラフ 3 本。", "the run opened offline")
            self.assertEqual([l["rhs"] for l in self.view()["legend"][:3]], [l["rhs"] for l in view["legend"][:3]])
            # A link cut short: refused in a box with why, the plane empty.
            self.d.get("about:blank")
            self.d.get(link[:-5])
            self.wait(lambda: self.js("return !!document.querySelector('dialog.box.warning[open]')"), "the refusal")
            self.assertIn("リンクが壊れています", self.el("dialog.box.warning[open]").text)
            self.assertEqual(self.view()["legend"][0]["y"], "")
            self.el("dialog.box.warning[open] button").click()
        finally:
            type(self).server = serve.Background(PAGE)

    def test_exact_values_rates_of_change_and_crossings(self):
        """What a pupil reads is exact: y = x + 1 at -0.9 is 0.1, 1/3 x² at 2
        is 4/3, said 3 分の 4; rows 1 and 3 picked by a click and a Shift+click
        (and by keys) give y = 2x² the rate of change 8, announced; 交点 gives
        y = 2x and y = -x + 4 the crossing (4/3, 8/3); the marks on the plane
        go with the table, the plane as it was; axe finds nothing."""
        self.add("Command5", self.js("return front.kinds[2].caption"), "1", "1")
        self.add("Command6", self.js("return front.kinds[3].caption"), "1/3")
        self.el("#TableButton").click()
        self.wait(lambda: self.js("return document.getElementById('Table').open"), "the table opens")
        self.js("front.Op('pickMaximum', '1')")
        self.wait(lambda: len(self.table()) == 1 + 21, "tenths at 1")
        self.assertIn(["-0.9", "0.1", "0.27"], self.table())
        self.js("front.Op('pickMaximum', '5')")
        self.wait(lambda: ["2", "3", "4/3"] in self.table(), "4/3 at 2")
        self.assertIn(("cell", "3 分の 4"), self.ax_texts())
        self.assertIn(("columnheader", "y = 3 分の 1 x の 2 乗"), self.ax_texts())
        self.el("#Command8").click()
        self.el("#Command8").click()
        self.js("front.Op('pickMaximum', '13')")
        self.add("Command3", self.js("return front.kinds[0].caption"), "2")
        self.add("Command5", self.js("return front.kinds[2].caption"), "-1", "4")
        self.add("Command6", self.js("return front.kinds[3].caption"), "2")
        self.wait(lambda: self.table()[0] == ["ｘ", "y = 2x", "y = −x + 4", "y = 2x²"], "the three graphs")
        plane = self.pixels()
        row = lambda i: self.d.find_elements(By.CSS_SELECTOR, "#Table tbody tr")[i]
        row(14).click()  # x = 1
        self.wait(lambda: self.js("return document.querySelectorAll('#Table tr.picked').length") == 1, "one row")
        self.assertEqual(self.el("#Table .help").text, "x が 1 の行を選びました。もう 1 つ行を選んでください。")
        ActionChains(self.d).key_down(Keys.SHIFT).click(row(16)).key_up(Keys.SHIFT).perform()
        changes = lambda: self.js("""return [...document.querySelectorAll('#Table .changes li')]
            .map(li => li.firstChild.textContent)""")
        self.wait(lambda: len(changes()) == 3, "the rates of change")
        self.assertEqual(changes(), ["y = 2x：x が 1 から 3 まで増加するとき、y の増加量は 4、変化の割合は 2",
                                     "y = −x + 4：x が 1 から 3 まで増加するとき、y の増加量は −2、変化の割合は −1",
                                     "y = 2x²：x が 1 から 3 まで増加するとき、y の増加量は 16、変化の割合は 8"])
        said = lambda: self.el("#Said").get_attribute("textContent")
        self.wait(lambda: said().strip().endswith("y = 2 x の 2 乗、x が 1 から 3 まで増加するとき、y の増加量は 16、変化の割合は 8。"),
                  "the rates announced")
        self.assertNotEqual(self.pixels(), plane, "the secant and its points over the plane")
        # By keys: the arrows go from row to row, Space picks.
        self.js("document.querySelector('#Table .scroll').focus()")
        keys = ActionChains(self.d)
        for _ in range(13):
            keys.send_keys(Keys.ARROW_DOWN)
        keys.send_keys(" ").send_keys(Keys.ARROW_DOWN).send_keys(Keys.ARROW_DOWN).send_keys(" ").perform()
        picked = lambda: self.js("""return [...document.querySelectorAll('#Table tbody tr')]
            .map((tr, i) => tr.classList.contains('picked') ? i : -1).filter(i => i >= 0)""")
        self.wait(lambda: picked() == [12, 14], "rows -1 and 1 picked by keys")
        self.assertEqual(changes()[2], "y = 2x²：x が −1 から 1 まで増加するとき、y の増加量は 0、変化の割合は 0")
        self.assertEqual(self.js("return document.activeElement.closest('tr') === document.querySelectorAll('#Table tbody tr')[14]"),
                         True, "the focus stays on its row")
        # 交点.
        button = self.el("#Table button.crossings")
        self.assertEqual(button.get_attribute("aria-pressed"), "false")
        button.click()
        self.wait(lambda: button.get_attribute("aria-pressed") == "true", "交点 pressed")
        crossings = self.js("return [...document.querySelectorAll('#Table .crossings li')].map(li => li.firstChild.textContent)")
        self.assertEqual(crossings[0], "y = 2x と y = −x + 4：(4/3, 8/3)")
        self.assertEqual(crossings[1], "y = 2x と y = 2x²：(0, 0)、(1, 2)")
        self.wait(lambda: "y = 2 x と y = −x + 4 の交点は、x = 3 分の 4、y = 3 分の 8。" in said(), "the crossings announced")
        self.assertIn(("StaticText", "y = 2 x と y = −x + 4 の交点は、x = 3 分の 4、y = 3 分の 8。"), self.ax_texts())
        self.axe("the table with its rates of change and crossings")
        # The marks go with the table: the plane as it was, to the pixel.
        ActionChains(self.d).send_keys(Keys.ESCAPE).perform()
        self.wait(lambda: not self.js("return document.getElementById('Table').open"), "Escape closes it")
        self.assertEqual(self.pixels(), plane)

    def test_random_use_leaves_no_error(self):
        """3,000 seeded events on the page's own controls and surface: clicks, typing, Enter, Escape, drags."""
        self.js("window.print = () => dispatchEvent(new Event('afterprint'));")
        done = self.d.execute_async_script(RANDOM_USE, 20261224, 3000)
        self.assertEqual(done, "done")
        view = self.view()
        self.assertLessEqual(sum(1 for line in view["legend"] if line["y"]), 10)
        self.assertTrue(self.js("return typeof front.page.view === 'function' || !!front.page"))

    def test_the_surface_equals_the_desktops(self):
        scenes = [l.split(":")[0] for l in open(SCENES, encoding="utf-8") if l.strip() and not l.startswith("#")]
        for name in scenes:
            for ratio in ("1", "1.5", "2"):
                with self.subTest(scene=name, ratio=ratio):
                    bgra = subprocess.run([REFERENCE, SCENES, name, ratio], capture_output=True, check=True).stdout
                    # The reference's 0xFFRRGGBB words, in the canvas's byte order.
                    want = bytearray(bgra)
                    want[0::4], want[2::4] = bgra[2::4], bgra[0::4]
                    want = bytes(want)
                    ops = open(SCENES, encoding="utf-8").read().split(name + ":", 1)[1].split("\n", 1)[0]
                    got = base64.b64decode(self.js(SCENE_SCRIPT, ops, float(ratio)))
                    self.assertEqual(len(got), len(want))
                    if got != want:
                        wrong = sum(1 for i in range(0, len(got), 4) if got[i:i + 4] != want[i:i + 4])
                        self.fail(f"{wrong} pixels differ in {name}")

    def test_a_link_made_on_the_desktop_opens_the_same_on_the_page_and_back(self):
        """The desktop's floors and the page's WebAssembly make the same link
        of a run, and each opens the other's into the picture the run drew
        (text left out on both sides, as the scenes are compared)."""
        # The scenes whose picture is the one their state alone draws: the
        # sketch's strokes are no part of a link, nor are passes drawn over lines.
        for name in ("start", "lines", "points", "small", "erased"):
            with self.subTest(scene=name):
                bgra = subprocess.run([REFERENCE, SCENES, name, "1"], capture_output=True, check=True).stdout
                want = bytearray(bgra)
                want[0::4], want[2::4] = bgra[2::4], bgra[0::4]
                desktop = subprocess.run([REFERENCE, "--link", SCENES, name], capture_output=True, check=True, text=True).stdout
                ops = open(SCENES, encoding="utf-8").read().split(name + ":", 1)[1].split("\n", 1)[0]
                # The page's 共有, its link taken where the page would show it.
                page = self.js(RUN_SCENE + """let link = '';
                    const port = new Proxy({}, {get: (o, k) => k === 'showLink' ? shown => { link = shown; } : () => {}});
                    const none = {render: () => ({width: 0, height: 0, originX: 0, originY: 0, alpha: []}), lineHeight: () => 12};
                    const p = new front.M.Page(653, 533, 1, none, port);
                    p.load(); runScene(p, arguments[0]); p.share('zuhyoro:'); p.delete(); return link;""", ops)
                self.assertEqual(page, desktop)
                opened = base64.b64decode(self.js(RUN_SCENE + """const p = quietPage(1); p.load();
                    if (!p.openLink(arguments[0])) return '';
                    const b = p.rgba(0, 0, p.deviceWidth(), p.deviceHeight()).slice(); p.delete();
                    let s = ''; for (let i = 0; i < b.length; i += 32768) s += String.fromCharCode.apply(null, b.subarray(i, i + 32768));
                    return btoa(s);""", desktop))
                self.assertTrue(opened == bytes(want), "the desktop's link opened on the page")
                back = subprocess.run([REFERENCE, "--open", page, "1"], capture_output=True, check=True).stdout
                self.assertTrue(back == bgra, "the page's link opened by the desktop's floors")

    def test_a_reload_with_the_server_gone_still_works(self):
        self.wait(lambda: self.js("return !!navigator.serviceWorker.controller"), "the service worker controls the page")
        server = self.server
        url = server.url
        server.stop()
        try:
            self.d.get(url)
            self.wait(lambda: self.js("return document.body.dataset.ready") == "yes", "ready offline")
            self.add("Command3", self.js("return front.kinds[0].caption"), "3")
            self.assertEqual(self.view()["legend"][0]["rhs"].strip(), "3χ")
        finally:
            type(self).server = serve.Background(PAGE)

    def test_the_policy_lets_no_text_run_as_code(self):
        policy = self.js("return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        # WebAssembly may be compiled; no text may be run as script.
        self.assertNotIn("'unsafe-eval'", policy)
        self.assertNotIn("'unsafe-inline'", policy)
        self.assertIn("script-src 'self' 'wasm-unsafe-eval'", policy)
        # The page works under it (every other test too): a graph goes through the bindings.
        self.add("Command3", self.js("return front.kinds[0].caption"), "2")
        self.assertEqual(self.view()["legend"][0]["rhs"].strip(), "2χ")

    def test_pointer_moves_keep_only_what_changes_the_picture(self):
        self.add("Command5", self.js("return front.kinds[2].caption"), "0.5")
        kept = self.js("return front.log.length")
        # A day's hovering: moves without a button change nothing.
        self.js("""const c = document.querySelector('#pict canvas'), r = c.getBoundingClientRect();
            for (let i = 0; i < 20000; ++i)
              c.dispatchEvent(new PointerEvent('pointermove', {clientX: r.left + 10 + i % 600, clientY: r.top + 100 + i % 400,
                buttons: 0, pointerId: 1, pointerType: 'mouse', bubbles: true}));""")
        self.assertLessEqual(self.js("return front.log.length") - kept, 1)
        # Strokes wiped by right clicks leave at most their last move; what
        # is kept still makes the same picture, a stroke held through a redraw too.
        self.js("""const c = document.querySelector('#pict canvas'), r = c.getBoundingClientRect();
            const ev = (type, x, y, buttons, button) => c.dispatchEvent(new PointerEvent(type, {clientX: r.left + x,
              clientY: r.top + y, buttons, button, pointerId: 1, pointerType: 'mouse', bubbles: true}));
            for (let stroke = 0; stroke < 30; ++stroke) {
              ev('pointerdown', 100, 100 + stroke, 1, 0);
              for (let i = 0; i < 200; ++i) ev('pointermove', 100 + i, 100 + stroke + i % 7, 1, -1);
              ev('pointerup', 300, 100, 0, 0);
              if (stroke % 3 === 2) { ev('pointerdown', 50, 50, 2, 2); ev('pointerup', 50, 50, 0, 2); }
            }
            ev('pointerdown', 100, 300, 1, 0);
            ev('pointermove', 150, 320, 1, -1);
            ev('pointerdown', 150, 320, 3, 2);   // the right button while the left still draws
            ev('pointermove', 200, 340, 1, -1);
            ev('pointerup', 200, 340, 0, 0);""")
        self.assertLess(self.js("return front.log.length"), kept + 200 * 4, "the wiped strokes were kept")
        same = self.js("""const fresh = front.Replay(front.ratio);
            const a = fresh.rgba(0, 0, fresh.deviceWidth(), fresh.deviceHeight()).slice();
            const b = front.page.rgba(0, 0, front.page.deviceWidth(), front.page.deviceHeight());
            fresh.delete();
            let differ = 0;
            for (let i = 0; i < a.length; ++i) differ += a[i] !== b[i];
            return differ;""")
        self.assertEqual(same, 0, "the kept calls do not make the same picture")

    def test_a_change_of_scale_draws_the_lesson_again_from_its_state(self):
        """Ten graphs, 50 rounds of 拡大, 縮小 and a right-click redraw, then a
        sketch: what the page keeps is the sketch's calls, not the lesson's,
        and at a new scale the picture is the whole lesson's drawn there."""
        graphs = ("points; add 0 2; plot; plot; add 1 -1 4; plot; lines; add 2 0.5 -3; add 3 -1/3; points; "
                  "add 4 0.1 -0.5 -1 2; plot; plot; plot; lines; add 5 0.05; add 6 0.01; points; add 3 2; plot; "
                  "add 1 3 -2; add 0 -0.5; plot; plot")
        rounds = "; ".join(["zoomin; zoomout; press 2 300 300"] * 50)
        sketch = "press 1 100 100; move 1 150 120; move 1 200 300; move 0 220 300"
        ops = f"{graphs}; {rounds}; {sketch}"
        self.js(RUN_SCENE + """
            // On the page's own front, as its controls call it; the dialog
            // shows itself as it opens.
            runScene(new Proxy({}, {get: (o, k) => k === 'dialogShown' ? () => {} : (...a) => front.Op(k, ...a)}),
                     arguments[0]);""", ops)
        self.assertEqual(sum(1 for line in self.view()["legend"] if line["y"]), 10)
        kept = self.js("return front.log.map(([name]) => name)")
        # The sketch's moves (its press drew nothing), and what its dialogs
        # said late as they closed; nothing of the graphs and the rounds.
        self.assertLessEqual(len(kept), 10, kept)
        self.assertFalse({"addGraph", "plotPoints", "zoomIn", "zoomOut", "press"} & set(kept), kept)
        before = self.js("return front.ratio")
        try:
            self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": 1366, "height": 768, "deviceScaleFactor": 2, "mobile": False})
            self.wait(lambda: self.js("return front.ratio") != before and
                      abs(self.js("return front.ratio") - self.js("return devicePixelRatio * front.scale")) < 1e-9,
                      "the surface drawn again at the new scale")
            differ = self.js(RUN_SCENE + """
                const quiet = new Proxy({}, {get: () => () => {}});
                const whole = new front.M.Page(653, 533, front.ratio, front.glyphs, quiet);
                whole.load();
                runScene(whole, arguments[0]);
                const a = whole.rgba(0, 0, whole.deviceWidth(), whole.deviceHeight()).slice();
                whole.delete();
                const b = front.page.rgba(0, 0, front.page.deviceWidth(), front.page.deviceHeight());
                if (a.length !== b.length) return -1;
                let differ = 0;
                for (let i = 0; i < a.length; ++i) differ += a[i] !== b[i];
                return differ;""", ops)
            self.assertEqual(differ, 0, "not the whole lesson's picture at the new scale")
        finally:
            self.d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_quit_ends_the_program_in_the_page(self):
        self.el("#Command12").click()
        self.assertIn("終了しました", self.el("#ended").text)


class FaultyHandler(serve.Handler):
    """The page's server, but some files go wrong: `faults` maps a name to
    "missing" (404), "dropped" (the connection closed without a word) or
    "stalls" (its headers and half of it, then nothing more)."""
    faults = {}
    release = None

    def do_GET(self):
        name = self.path.split("?")[0].lstrip("/") or "index.html"
        fault = self.faults.get(name)
        if fault == "missing":
            self.send_error(404)
        elif fault == "dropped":
            self.close_connection = True
        elif fault == "stalls":
            with open(os.path.join(self.directory, name), "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/wasm")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[:len(data) // 2])
            self.wfile.flush()
            self.release.wait(60)
        else:
            super().do_GET()


class LoadTest(unittest.TestCase):
    """Loading as it goes wrong: a connection cut while the program arrives,
    and a server caught between two versions. Each on a copy of the page, in
    a browser of its own (no service worker from the other tests)."""

    def setUp(self):
        if not PAGE or not os.path.exists(os.path.join(PAGE, "zuhyoro.wasm")):
            raise RuntimeError(f"no page in {PAGE}: ./web --build puts it together")
        self.folder = tempfile.mkdtemp()
        for name in os.listdir(PAGE):
            shutil.copy(os.path.join(PAGE, name), self.folder)
        self.server = serve.Background(self.folder)
        self.d = chromium("--lang=ja")

    def tearDown(self):
        self.d.quit()
        self.server.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    wait = PageTest.wait

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def put(self, name, data):
        with open(os.path.join(self.folder, name), "wb") as f:
            f.write(data)

    def original(self, name):
        with open(os.path.join(PAGE, name), "rb") as f:
            return f.read()

    def ready(self):
        self.wait(lambda: self.js("return document.body.dataset.ready") == "yes", "the page is ready")

    def test_a_cut_load_is_told_with_another_try(self):
        wasm = self.original("zuhyoro.wasm")
        self.put("zuhyoro.wasm", wasm[:len(wasm) // 2])  # what arrived before the connection dropped
        self.d.get(self.server.url)
        self.wait(lambda: self.d.find_element(By.ID, "reload").is_displayed(), "another try is offered")
        self.assertIn("読み込めませんでした", self.d.find_element(By.ID, "loading").text)
        self.assertEqual(self.d.find_element(By.ID, "loading").get_attribute("role"), "alert")
        self.assertEqual(self.d.switch_to.active_element.get_attribute("id"), "reload")
        # The truncated program was not kept for later: with the connection
        # back, the try loads the page whole. (A cut response is never
        # cached; this whole one, shorter, the browser would revalidate by
        # its time, to the second.)
        time.sleep(1.1)
        self.put("zuhyoro.wasm", wasm)
        self.d.find_element(By.ID, "reload").click()
        self.ready()

    def serve_faulty(self, faults):
        self.server.stop()
        release = threading.Event()
        handler = type("Faults", (FaultyHandler,), {"faults": faults, "release": release})
        httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(handler, directory=self.folder))
        threading.Thread(target=httpd.serve_forever, daemon=True).start()
        url = f"http://127.0.0.1:{httpd.server_address[1]}/"

        def stop():
            release.set()
            httpd.shutdown()
            httpd.server_close()
        self.server.stop = stop
        return url

    def told(self, words, within):
        start = time.monotonic()
        self.wait(lambda: self.js("return !!document.getElementById('reload')"), "another try is offered", within + 5)
        took = time.monotonic() - start
        self.assertLessEqual(took, within + 1, "told too late")
        loading = self.d.find_element(By.ID, "loading")
        self.assertEqual(loading.get_attribute("role"), "alert")
        self.assertIn(words, loading.text)
        self.assertEqual(self.d.switch_to.active_element.get_attribute("id"), "reload")
        self.assertFalse(self.js("return !!window.front"), "nothing started")

    def test_every_file_that_does_not_come_is_told_with_another_try(self):
        # The message is the page's own: told even when page.js, or all but
        # the page, does not come; a stall is told 15 s after the last byte.
        cases = [({"page.js": "missing"}, "page.js が届きませんでした", 3),
                 ({n: "dropped" for n in ("page.css", "page.js", "zuhyoro.js", "zuhyoro.wasm")}, "が届きませんでした", 3),
                 ({"zuhyoro.wasm": "stalls"}, "15 秒のあいだ進みませんでした（zuhyoro.wasm）", 15)]
        for faults, words, within in cases:
            with self.subTest(faults=faults):
                url = self.serve_faulty(faults)
                self.d.get(url)
                self.told(words, within)
                self.server.stop()
        # With the server whole again, the try loads the page.
        self.server = serve.Background(self.folder)
        self.d.get(self.server.url)
        self.ready()

    @staticmethod
    def next_version(line):
        """A folder with the next version, sealed: page.js with `line` after
        it, another program (a custom section appended keeps the WebAssembly
        valid)."""
        new = tempfile.mkdtemp()
        for name in os.listdir(PAGE):
            shutil.copy(os.path.join(PAGE, name), new)
        with open(os.path.join(new, "page.js"), "ab") as f:
            f.write(b"\n" + line + b"\n")
        with open(os.path.join(new, "zuhyoro.wasm"), "ab") as f:
            f.write(bytes([0, 5, 4]) + b"next")
        shutil.copy(os.path.join(SOURCE, "sw.js"), os.path.join(new, "sw.js"))
        subprocess.run([sys.executable, os.path.join(SOURCE, "seal.py"), new], check=True, capture_output=True)
        return new

    def test_a_first_visit_never_runs_two_versions(self):
        new = self.next_version(b"window.nextVersion = true;")
        # The server between the two, either way round: the new page with the
        # old script, the old page with the new script and program.
        for taken in (["index.html"], ["page.js", "zuhyoro.wasm"]):
            with self.subTest(new=taken):
                time.sleep(1.1)  # the files' times, to the second, tell the browser's cache they changed
                for name in os.listdir(PAGE):
                    shutil.copy(os.path.join(PAGE, name), self.folder)
                for name in taken:
                    shutil.copy(os.path.join(new, name), self.folder)
                self.d.get(self.server.url + "?" + taken[0])
                self.told("このページとは別の版でした", 3)
                self.assertFalse(self.js("return !!window.nextVersion"), "the new script did not run under the old page")
        # The new version whole: it loads.
        time.sleep(1.1)
        for name in os.listdir(new):
            shutil.copy(os.path.join(new, name), self.folder)
        self.d.get(self.server.url + "?whole")
        self.ready()
        self.assertTrue(self.js("return !!window.nextVersion"))
        shutil.rmtree(new, ignore_errors=True)

    def test_a_half_finished_update_keeps_the_version_before(self):
        self.d.get(self.server.url)
        self.ready()
        self.wait(lambda: self.js("return !!navigator.serviceWorker.controller"), "the service worker controls the page")
        new = self.next_version(b"// the next version")
        # The server caught between files: the new page, worker and script, the old program.
        for name in ("sw.js", "page.js", "index.html"):
            shutil.copy(os.path.join(new, name), self.folder)
        old_cache = self.js("return caches.keys().then(k => k.join())")
        self.d.get(self.server.url)
        self.ready()
        time.sleep(2)  # the worker's try at the mix
        self.assertEqual(self.js("return caches.keys().then(k => k.join())"), old_cache, "the mix was kept")
        kept = self.js("return fetch('page.js').then(r => r.text())")
        self.assertNotIn("the next version", kept, "the old version is no longer served whole")
        self.assertFalse(self.js("return !!document.getElementById('newer')"))
        # The rest of the new version arrives: it is installed, and said.
        shutil.copy(os.path.join(new, "zuhyoro.wasm"), self.folder)
        self.d.get(self.server.url)
        self.ready()
        self.wait(lambda: self.js("return !!document.getElementById('newer')"), "the new version is said to be ready", 20)
        self.assertIn("新しい版", self.d.find_element(By.ID, "newer").text)
        self.assertNotEqual(self.js("return caches.keys().then(k => k.join())"), old_cache)
        shutil.rmtree(new, ignore_errors=True)


# Seeded random use: each step picks an event on whatever is on top (an open
# box or dialog, else the window), as a pupil might; events are dispatched in
# small batches so that the page's timers run between them.
RANDOM_USE = """
const [seed, count, done] = arguments;
let x = seed >>> 0;
const rand = n => { x = (x * 1664525 + 1013904223) >>> 0; return x % n; };
const texts = ['2', '-3', '0.5', '1/2', 'ー２', '１２', 'abc', '', '99999999', '1e300', '-0.01'];
const key = (el, k) => el.dispatchEvent(new KeyboardEvent('keydown', {key: k, bubbles: true, cancelable: true}));
const canvas = document.querySelector('#pict canvas');
const pointer = (type, bx, by, buttons, button) => {
  const r = canvas.getBoundingClientRect();
  canvas.dispatchEvent(new PointerEvent(type, {clientX: r.left + bx, clientY: r.top + by, buttons, button,
    pointerId: 1, pointerType: 'mouse', bubbles: true}));
};
let left = count;
function step() {
  if (!front.page) { done('done'); return; }   // 終了 was pressed: the run has ended
  const top = [...document.querySelectorAll('dialog[open]')].pop();
  const scope = top || document.getElementById('stage');
  const buttons = [...scope.querySelectorAll('button, input[type=radio]')].filter(b => !b.disabled && !b.hidden);
  const inputs = [...scope.querySelectorAll('input[type=text]')];
  const r = rand(10);
  if (r < 4 && buttons.length) {
    const b = buttons[rand(buttons.length)];
    if (b.id !== 'Command12' || rand(50) === 0) b.click();
  } else if (r < 6 && inputs.length) {
    const i = inputs[rand(inputs.length)];
    i.focus();
    i.value = texts[rand(texts.length)];
    i.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertText'}));
    if (rand(2)) key(i, 'Enter');
  } else if (r < 7 && top && rand(4) === 0) {
    top.dispatchEvent(new Event('cancel', {cancelable: true}));
  } else if (!top) {
    const bx = rand(653), by = rand(533);
    const b = rand(3) === 0 ? 2 : 0;
    pointer('pointerdown', bx, by, b === 2 ? 2 : 1, b);
    for (let k = rand(5); k > 0; --k) pointer('pointermove', rand(653), rand(533), b === 2 ? 2 : 1, -1);
    pointer('pointerup', bx, by, 0, b);
  }
}
function batch() {
  try {
    for (let k = 0; k < 20 && left > 0; ++k, --left) step();
  } catch (e) { done('error: ' + e + ' ' + e.stack); return; }
  if (left > 0 && front.page) setTimeout(batch, 0); else done('done');
}
batch();
"""

# A scene of scenes.txt on a page of its own, text left out, as the reference draws it.
RUN_SCENE = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "run_scene.js"), encoding="utf-8").read()
SCENE_SCRIPT = RUN_SCENE + """
const p = quietPage(arguments[1]);
p.load();
runScene(p, arguments[0]);
const b = p.rgba(0, 0, p.deviceWidth(), p.deviceHeight()).slice();
p.delete();
let s = '';
for (let i = 0; i < b.length; i += 32768) s += String.fromCharCode.apply(null, b.subarray(i, i + 32768));
return btoa(s);
"""

# The test in parts that run side by side: the long ones each on their own,
# the rest together ("rest"); without a part, all of it.
PARTS = {
    "random": ["PageTest.test_random_use_leaves_no_error"],
    "pixels": ["PageTest.test_the_surface_equals_the_desktops", "PageTest.test_the_dialogs_look_as_the_desktops"],
    "loading": ["LoadTest"],
}

if __name__ == "__main__":
    part = os.environ.get("ZU_PAGE_PART", "")
    names = sys.argv[4:]
    if part in PARTS:
        names = PARTS[part]
    elif part == "rest":
        taken = {n for ns in PARTS.values() for n in ns}
        names = [f"PageTest.{t}" for t in unittest.TestLoader().getTestCaseNames(PageTest) if f"PageTest.{t}" not in taken]
    unittest.main(argv=[sys.argv[0], "-v"] + names)
