"""A lesson on the page by keys alone, the same in every engine: where the
keys are after each step and what the live region announces. Each engine's
test drives it through an object with js(script, *args) and press(*keys),
real key presses sent to whatever has the focus."""
import time

TAB, ENTER, ESCAPE, SHIFT, CONTROL, DOWN, HOME = "\ue004", "\ue007", "\ue00c", "\ue008", "\ue009", "\ue015", "\ue011"
UP, RIGHT = "\ue013", "\ue014"
SPACE = " "

# Every change of the live region, as a screen reader gets it; and the focus by its name.
OBSERVE = """
window.saidLog = [];
new MutationObserver(() => window.saidLog.push(document.getElementById('Said').textContent.replace(/\\u00a0/g, '').trim()))
  .observe(document.getElementById('Said'), {childList: true, characterData: true, subtree: true});
"""
FOCUSED = """const e = document.activeElement;
return !e || e === document.body ? 'body' : e.closest('#pict') ? 'Pict' : e.dataset.name ? e.closest('dialog').id + '.' + e.dataset.name
  : e.closest('#Table') ? 'Table' : e.id;"""


class Lesson:
    def __init__(self, engine, fail):
        self.e, self.fail = engine, fail

    def wait(self, condition, what, seconds=10):
        end = time.time() + seconds
        while time.time() < end:
            try:
                if condition():
                    return
            except Exception:  # a script run while the page changes
                pass
            time.sleep(0.05)
        self.fail(f"waited in vain: {what} (focus on {self.focused()}, said {self.said()})")

    def focused(self):
        return self.e.js(FOCUSED)

    def said(self):
        return self.e.js("return window.saidLog") or []

    def expect_focus(self, name, step):
        self.wait(lambda: self.focused() == name, f"{step}: the keys on {name}")

    def expect_said(self, words, step):
        self.wait(lambda: words in self.said(), f"{step}: 「{words}」 announced")

    def dialog_open(self):
        return self.e.js("const d = document.querySelector('dialog[open]:not(#Table):not(.box)'); return d ? d.id : ''")

    def run(self):
        e = self.e
        e.js(OBSERVE)
        self.expect_focus("Option2", "at the start")
        e.press((SHIFT, TAB))
        self.expect_focus("Pict", "Shift+Tab from the first control")
        e.press(TAB)
        self.expect_focus("Option2", "Tab from the plane")
        e.press(DOWN)
        self.wait(lambda: e.js("return document.getElementById('Option1').checked"), "点で描く by an arrow")
        e.press(TAB)
        self.expect_focus("Command3", "Tab past 点を打つ, not yet of use")
        e.press(ENTER)
        self.wait(lambda: self.dialog_open() == "Form2", "Enter on 中１Ａ opens its dialog")
        self.expect_focus("Form2.Text1", "the dialog's box")
        e.press("2", ENTER)
        self.wait(lambda: self.dialog_open() == "", "Enter in the box accepts")
        self.expect_said("グラフをかきました。y = 2 x。", "the graph")
        self.expect_focus("Command3", "back on 中１Ａ")
        e.press((SHIFT, TAB))
        self.expect_focus("Command1", "Shift+Tab to 点を打つ")
        for n in (2, 3, 4):
            e.press(SPACE)
            self.expect_said(f"点を打ちました。{n} 回目。", f"pass {n}")
            self.expect_focus("Command1", f"the keys stay on 点を打つ after pass {n}")
        for _ in range(9):
            e.press(TAB)
        self.expect_focus("Command9", "nine Tabs to 拡大")
        e.press(SPACE)
        self.expect_said("最大値 12。", "拡大")

        # Esc, five times 400 ms apart, on every control of a dialog and on
        # the dialog itself: the program cancels once, and nothing comes of it.
        for target in ("Text1", "Command1", "Command2", ""):
            e.js("document.getElementById('Command4').focus()")
            e.press(ENTER)
            self.wait(lambda: self.dialog_open() == "Form3", "中１Ｂ's dialog")
            if target:
                e.js("document.querySelector('#Form3 [data-name=%s]').focus()" % target)
            else:
                e.js("document.activeElement.blur()")
            for _ in range(5):
                e.press(ESCAPE)
                time.sleep(0.4)
            self.wait(lambda: self.dialog_open() == "", f"Esc on {target or 'the dialog'} cancels")
            graphs = e.js("return front.page.view().legend.filter(l => l.y).length")
            if graphs != 1:
                self.fail(f"Esc on {target or 'the dialog'} left {graphs} graphs")
        # The next graph takes the next colour of the cycle and a legend line of its own.
        e.js("document.getElementById('Command4').focus()")
        e.press(ENTER)
        self.wait(lambda: self.dialog_open() == "Form3", "中１Ｂ's dialog again")
        e.press("6", ENTER)
        self.expect_said("グラフをかきました。y = x 分の 6。", "a graph after the Esc")
        legend = e.js("return front.page.view().legend.slice(0, 3).map(l => l.y ? l.color : 0)")
        if not (legend[0] and legend[1] and legend[1] != legend[0] and not legend[2]):
            self.fail(f"a ghost among the legend lines: {legend}")
        if "2 本目、紫、y = x 分の 6" not in e.js("return document.getElementById('PlaneText').textContent"):
            self.fail("the second graph is not described with its colour")

        # 最大値 typed: announced once, for the number typed.
        e.js("const c = document.getElementById('Combo1'); c.focus(); c.select(); window.saidLog = [];")
        e.press("2", "0")
        time.sleep(1.2)
        if self.said() != ["最大値 20。"]:
            self.fail(f"typing 20 announced {self.said()}")
        # Ctrl+C after the keys passed through 最大値: the picture copied, or why not told.
        e.press(TAB)
        self.expect_focus("Command11", "Tab from 最大値")
        e.press((CONTROL, "c"))
        self.wait(lambda: e.js("""return document.getElementById('Notice').textContent === 'グラフを画像としてコピーしました。'
            || !!document.querySelector('dialog.box[open]')"""), "Ctrl+C does something")
        if e.js("return !!document.querySelector('dialog.box[open]')"):
            e.press(ENTER)
        # 表 from the help line's button, its rows by the arrows.
        e.js("document.getElementById('TableButton').focus()")
        e.press(ENTER)
        self.expect_focus("Table", "表 takes the keys")
        e.press(DOWN)
        self.wait(lambda: e.js("return document.activeElement.tagName") == "TR", "a row by the arrow")
        row = e.js("return document.activeElement.querySelector('th').firstChild.textContent")
        if row != "-20":
            self.fail(f"the first row is x = {row}")
        e.press(ESCAPE)
        self.expect_focus("TableButton", "Escape closes 表, the keys back")

        # y at x = 3 on each of three graphs, by the plane's keys, and the newest heard.
        e.js("document.getElementById('Command6').focus()")
        e.press(ENTER)
        self.wait(lambda: self.dialog_open() == "Form5", "中３'s dialog")
        e.js("document.querySelector('#Form5 [data-name=Text1]').focus()")
        e.press("0", ".", "5", ENTER)
        self.expect_said("グラフをかきました。y = 0.5 x の 2 乗。", "a third graph")
        e.js("document.querySelector('#Option1:checked, #Option2:checked').focus()")  # the radio Tab stops on
        e.press((SHIFT, TAB))
        self.expect_focus("Pict", "the plane by Shift+Tab")
        e.press(RIGHT)
        self.expect_said("y = 0.5 x の 2 乗。x が 0 のとき、y は 0。", "the trace starts on the newest graph")
        for _ in range(6):  # the grid step at 20 is 5: a tenth of it six times
            e.press((SHIFT, RIGHT))
        self.expect_said("x が 3 のとき、y は 4.5。", "y at x = 3 on y = 0.5x²")
        e.press(UP)
        self.expect_said("y = 2 x。x が 3 のとき、y は 6。", "↑ to the graph above")
        e.press(DOWN, DOWN)
        self.expect_said("y = x 分の 6。x が 3 のとき、y は 2。", "↓ twice to the lowest")
        if e.js("return front.page.view().trace") != "x = 3、y = 2":
            self.fail("the readout beside the point is not x = 3、y = 2")
        e.press("h")
        self.wait(lambda: any(w == "音で聞きます。y = x 分の 6。" or w.startswith("音を出せませんでした。") for w in self.said()),
                  "H plays the graph, or tells why it cannot")
        e.press(ESCAPE)
        self.expect_said("なぞるのをやめました。", "Escape ends the trace")
        self.expect_focus("Pict", "the keys stay on the plane")


def key_actions(*keys):
    """W3C key actions for the keys in turn; a tuple is a chord, its last key pressed with the others held."""
    out = []
    for k in keys:
        held = list(k[:-1]) if isinstance(k, tuple) else []
        key = k[-1] if isinstance(k, tuple) else k
        out += [{"type": "keyDown", "value": m} for m in held]
        out += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
        out += [{"type": "keyUp", "value": m} for m in reversed(held)]
    return out


class SeleniumKeys:
    """A Selenium driver as the lesson's engine (Chromium, WebKitGTK)."""

    def __init__(self, driver):
        self.d = driver

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def press(self, *keys):
        self.d.execute("actions", {"actions": [{"type": "key", "id": "keyboard", "actions": key_actions(*keys)}]})
        self.d.execute("clearActionState", {})


# Every tick label's glyphs whole in the page's hard-edged text, at the
# ratios of the pupils' screens: as many pieces of ink as characters (a
# stem lost leaves a piece missing, a thin joint lost breaks a digit in
# two), each digit at least half as tall as the tallest. The labels that
# fail, with why.
GLYPHS_WHOLE = """
const bad = [];
const glyphs = front.glyphs;
for (const ratio of [1, 1.25, 1.5, 2]) {
  // The digits alone: the surface itself sets a minus clear of them.
  for (const text of ['1', '10', '11', '17', '41', '4', '50', '5', '7', '0.5', '2.5']) {
    const m = glyphs.render(text, ratio);
    const seen = new Uint8Array(m.width * m.height), pieces = [];
    for (let i = 0; i < seen.length; ++i) {
      if (!m.alpha[i] || seen[i]) continue;
      let top = m.height, bottom = -1;
      const todo = [i];
      seen[i] = 1;
      while (todo.length) {
        const k = todo.pop(), x = k % m.width, y = (k - x) / m.width;
        top = Math.min(top, y); bottom = Math.max(bottom, y);
        for (let dy = -1; dy <= 1; ++dy) for (let dx = -1; dx <= 1; ++dx) {
          const nx = x + dx, ny = y + dy, n = ny * m.width + nx;
          if (nx < 0 || ny < 0 || nx >= m.width || ny >= m.height || seen[n] || !m.alpha[n]) continue;
          seen[n] = 1;
          todo.push(n);
        }
      }
      pieces.push(bottom - top + 1);
    }
    const tallest = Math.max(0, ...pieces);
    const digits = pieces.filter(p => p >= tallest / 2).length;
    const want = text.replace('.', '').length;
    if (pieces.length !== text.length || digits !== want)
      bad.push(`${text} at ${ratio}: ${pieces.length} pieces (${pieces.join(' ')}), ${digits} digits`);
  }
}
return bad;
"""
