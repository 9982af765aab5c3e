#!/usr/bin/python3
"""The page's main path in WebKitGTK, the engine of the pupils' iPads,
through Debian's WebKitWebDriver (run under a virtual X server by
webkit_test.sh): each kind through its dialog, points, zoom, the combo and
erase, a drag and a right click, the name prompt of 印刷, and a reload with
the server gone. The checks are the Chromium test's own; what only Chromium's
DevTools can do stays there.

usage: webkit_test.py PAGE_FOLDER SCENES SCENE_PIXELS
"""
import sys
import time
import unittest

from selenium import webdriver
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.options import Options

import page_test
from lesson import GLYPHS_WHOLE, Lesson, SeleniumKeys
from page_test import PageTest, serve


class WebKitPageTest(PageTest):
    @classmethod
    def setUpClass(cls):
        if not page_test.PAGE:
            raise RuntimeError("no page: ./web --build puts it together")
        cls.server = serve.Background(page_test.PAGE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    # A browser for each test: this driver keeps Control held after a Ctrl+A
    # sent as keys, into the tests after.
    def setUp(self):
        self.d = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=Options())
        self.d.set_window_size(900, 800)
        self.d.get(self.server.url)
        self.wait(lambda: self.d.execute_script("return document.body.dataset.ready") == "yes", "the page is ready")
        # No console log over this WebDriver: the page's uncaught errors are gathered instead.
        self.js("window.pageErrors = []; addEventListener('error', e => pageErrors.push(String(e.message)));"
                "addEventListener('unhandledrejection', e => pageErrors.push(String(e.reason)));")

    def add(self, button, caption, *texts):
        # Without Ctrl+A, which this driver keeps held: the box is emptied instead.
        d = self.open_dialog(button, caption)
        for box, t in zip(d.find_elements(page_test.By.CSS_SELECTOR, "input"), texts):
            box.clear()
            box.send_keys(t)
        d.find_element(page_test.By.CSS_SELECTOR, "[data-name=Command1]").click()
        self.wait(lambda: not self.js("return !!document.querySelector('dialog[open]:not(#Table)')"), "the dialog closes")

    def tearDown(self):
        try:
            self.assertEqual(self.js("return window.pageErrors || []"), [])
        finally:
            self.d.quit()

    def test_every_tick_label_glyph_is_whole(self):
        self.assertEqual(self.js(GLYPHS_WHOLE), [])

    def test_print_asks_the_name(self):
        self.add("Command3", self.js("return front.kinds[0].caption"), "2")
        self.js("window.print = () => { window.printAsked = (window.printAsked || 0) + 1; }")
        self.el("#Command11").click()
        self.wait(lambda: self.js("return !!document.querySelector('dialog.box[open] input')"), "the name prompt")
        self.assertEqual(self.js("return document.activeElement === document.querySelector('dialog.box[open] input')"), True)
        name = self.el("dialog.box[open] input")
        name.send_keys("Sato")
        self.wait(lambda: name.get_attribute("value") == "Sato", "the name typed")
        name.send_keys(Keys.ENTER)
        self.wait(lambda: self.view()["name"] == "名前：Sato", "the name on the plane")
        self.wait(lambda: self.js("return window.printAsked") == 1, "the browser's print asked for once")
        self.js("dispatchEvent(new Event('afterprint'))")

    def test_a_lesson_by_keys_alone(self):
        Lesson(SeleniumKeys(self.d), self.fail).run()

    def test_the_table_of_values(self):
        """表 in the iPad's engine: opened beside the window, a real table that
        follows a new graph, two rows picked by taps giving the rates of
        change, 交点, closed by Escape, and opened marked from a legend line."""
        self.add("Command6", self.js("return front.kinds[3].caption"), "2")
        self.el("#TableButton").click()
        self.wait(lambda: self.js("return document.getElementById('Table').open"), "the table opens")
        rows = lambda: self.js("""return [...document.querySelectorAll('#Table tr')]
            .map(tr => [...tr.children].map(c => [...c.childNodes]
                .filter(n => !(n.classList && n.classList.contains('unseen'))).map(n => n.textContent).join('')))""")
        self.assertEqual(rows()[0], ["ｘ", "y = 2x²"])
        self.assertEqual(rows()[1 + 16], ["3", "18"])
        self.assertEqual(self.js("return document.querySelectorAll('#Table thead th[scope=col]').length"), 2)
        self.assertEqual(self.js("return document.querySelectorAll('#Table tbody th[scope=row]').length"), 27)
        self.add("Command3", self.js("return front.kinds[0].caption"), "-1")
        self.wait(lambda: rows()[0] == ["ｘ", "y = 2x²", "y = −x"], "the table follows a new graph")
        # A tap on the row of x = 1, then one on x = 3, as on an iPad.
        tap = """const tr = document.querySelectorAll('#Table tbody tr')[arguments[0]], r = tr.getBoundingClientRect();
            const at = {clientX: r.left + 10, clientY: r.top + 5, pointerType: 'touch', pointerId: 2, bubbles: true};
            tr.dispatchEvent(new PointerEvent('pointerdown', at));
            tr.dispatchEvent(new PointerEvent('pointerup', at));
            tr.dispatchEvent(new MouseEvent('click', at));"""
        self.js(tap, 14)
        self.wait(lambda: self.js("return document.querySelectorAll('#Table tr.picked').length") == 1, "one row picked")
        self.js(tap, 16)
        self.wait(lambda: self.js("return document.querySelectorAll('#Table tr.picked').length") == 2, "two rows picked")
        changes = lambda: self.js("""return [...document.querySelectorAll('#Table .changes li')]
            .map(li => li.firstChild.textContent)""")
        self.assertEqual(changes()[0], "y = 2x²：x が 1 から 3 まで増加するとき、y の増加量は 16、変化の割合は 8")
        self.el("#Table button.crossings").click()
        self.wait(lambda: self.js("return document.querySelectorAll('#Table .crossings li').length") == 1, "交点")
        self.assertEqual(self.js("return document.querySelector('#Table .crossings li').firstChild.textContent"),
                         "y = 2x² と y = −x：(−0.5, 0.5)、(0, 0)")
        self.js("document.querySelector('#Table .scroll').focus()")
        self.el("#Table .scroll").send_keys(Keys.ESCAPE)
        self.wait(lambda: not self.js("return document.getElementById('Table').open"), "Escape closes it")
        # A click on the second legend line: the page's own pointer handling.
        self.js("""const c = document.querySelector('#pict canvas'), r = c.getBoundingClientRect(), k = r.width / 653;
            const at = {clientX: r.left + 596 * k, clientY: r.top + 80 * k, button: 0, buttons: 1, pointerId: 1, bubbles: true};
            c.dispatchEvent(new PointerEvent('pointerdown', at));
            c.dispatchEvent(new PointerEvent('pointerup', {...at, buttons: 0}));""")
        self.wait(lambda: self.js("return document.getElementById('Table').open"), "the legend line opens it")
        self.assertEqual(self.js("return document.querySelector('#Table thead th.marked').firstChild.textContent"), "y = −x")


MAIN_PATH = ["test_a_lesson_by_keys_alone", "test_each_kind_through_its_dialog", "test_points_zoom_the_combo_and_erase",
             "test_a_drag_sketches_and_a_right_click_redraws", "test_print_asks_the_name",
             "test_a_reload_with_the_server_gone_still_works", "test_the_table_of_values",
             "test_every_tick_label_glyph_is_whole"]

if __name__ == "__main__":
    suite = unittest.TestSuite(WebKitPageTest(name) for name in MAIN_PATH)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
