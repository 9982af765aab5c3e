#!/usr/bin/python3
"""The web page's figures beside the native ones of the same run: its size,
the time from navigation until it answers, and its redraws and passes in
Debian's chromium, against the same workloads on the desktop's floors. Run
on one pinned core by ./benchmark (the browser inherits the affinity).
Never fails on time.

usage: web_bench.py PAGE_FOLDER ZU_SCENE_TIME
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "browser"))
from chromium import chromium, serve  # noqa: E402

PAGE, NATIVE = sys.argv[1:3]


def ready_at(d):
    for _ in range(400):
        if d.execute_script("return document.body.dataset.ready") == "yes":
            return float(d.execute_script("return document.body.dataset.readyAt"))
        time.sleep(0.01)
    raise RuntimeError("the page never became ready")


RUNNER = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "browser", "run_scene.js"),
              encoding="utf-8").read()
WORKLOAD = RUNNER + """
const [setup, timed, runs, ratio] = arguments;
const times = [];
// The first runs warm the engine up (its optimising compiler takes over hot
// code after a while); the figure is the steady state, as the native one is.
for (let i = -3; i < runs; ++i) {
  const p = quietPage(ratio || 1);
  p.load();
  runScene(p, setup);
  const t0 = performance.now();
  runScene(p, timed);
  if (i >= 0) times.push(performance.now() - t0);
  p.delete();
}
times.sort((a, b) => a - b);
return times[times.length >> 1];
"""

# The whole front: the operation, then the canvas repainted from the changed pixels.
FRONT_REDRAW = """
const times = [];
for (let i = -3; i < arguments[0]; ++i) {
  const t0 = performance.now();
  front.Do(() => front.page.press(2, 10, 10));
  if (i >= 0) times.push(performance.now() - t0);
}
times.sort((a, b) => a - b);
return times[times.length >> 1];
"""

# A lesson on the page's own front, as its controls call it (the dialog shows
# itself as it opens): ten graphs, then rounds of 拡大, 縮小 and a right click.
LESSON_GRAPHS = ("points; add 0 2; plot; plot; add 1 -1 4; plot; lines; add 2 0.5 -3; add 3 -1/3; points; "
                 "add 4 0.1 -0.5 -1 2; plot; plot; plot; lines; add 5 0.05; add 6 0.01; points; add 3 2; plot; "
                 "add 1 3 -2; add 0 -0.5; plot; plot")
LESSON_ROUND = "zoomin; zoomout; press 2 300 300"
ON_FRONT = RUNNER + """
runScene(new Proxy({}, {get: (o, k) => k === 'dialogShown' ? () => {} : (...a) => front.Op(k, ...a)}), arguments[0]);
return front.log.length;
"""
# The median of `runs` of operations on the front, one after the other, each
# timed until the browser has laid out and painted its frame; what follows
# that frame (the table catching up) is let finish before the next.
FRONT_OP = """
const [ops, runs, done] = arguments, times = [];
const frame = () => new Promise(r => requestAnimationFrame(() => setTimeout(r)));
const idle = () => new Promise(r => setTimeout(r, 400));
(async () => {
  for (let i = -3; i < runs; ++i) {
    let ms = 0;
    for (const op of ops) {
      await idle();
      const t0 = performance.now();
      // Asked for first: its frame's end is told before what follows that frame runs.
      const painted = frame();
      front.Op(...op);
      await painted;
      ms += performance.now() - t0;
    }
    if (i >= 0) times.push(ms);
  }
  times.sort((a, b) => a - b);
  done(times[times.length >> 1]);
})();
"""
# The surface drawn again once the device pixel ratio has changed, as the
# page does after a resize.
SHARPEN = "const t0 = performance.now(); front.Sharpen(); return [performance.now() - t0, front.ratio / front.scale];"


def lesson(d):
    """A resize after 0, 50 and 100 rounds, at full speed and with the CPU
    slowed 4 times, beside a right-click redraw of the same scene at the same
    ratio (target: at most 3 of them); what the page keeps meanwhile."""
    rows = []
    d.execute_script(ON_FRONT, LESSON_GRAPHS)
    done = 0
    for rounds in (0, 50, 100):
        if rounds > done:
            kept = d.execute_script(ON_FRONT, "; ".join([LESSON_ROUND] * (rounds - done)))
            done = rounds
        else:
            kept = d.execute_script("return front.log.length")
        for rate in (1, 4):
            d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
            times, redraws = [], []
            for dpr in (2, 1, 2, 1, 2, 1):
                d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                  {"width": 1366, "height": 768, "deviceScaleFactor": dpr, "mobile": False})
                ms, ratio = d.execute_script(SHARPEN)
                if abs(ratio - dpr) > 1e-9:
                    raise RuntimeError(f"the surface was not drawn again at {dpr}")
                times.append(ms)
                redraws.append(d.execute_async_script(FRONT_OP, [["press", 2, 300, 300]], 3))
            d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
            rows.append((rounds, rate, kept, statistics.median(times), statistics.median(redraws)))
    d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    return rows


def table_open(d):
    """Each action with 表 open beside the same with it closed, ten point
    graphs, CPU slowed 4 times (target: at most 1.3 times)."""
    d.get(d.current_url)
    ready_at(d)
    d.execute_script(ON_FRONT, LESSON_GRAPHS.replace("lines; ", ""))
    rows = []
    d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
    try:
        # 拡大 then 縮小: each changes what the table shows.
        for name, op in (("a right-click redraw", [["press", 2, 300, 300]]), ("拡大 and 縮小", [["zoomIn"], ["zoomOut"]]),
                         ("a press of 点を打つ", [["plotPoints"]])):
            closed = d.execute_async_script(FRONT_OP, op, 9)
            d.execute_script("front.Op('showTable')")
            opened = d.execute_async_script(FRONT_OP, op, 9)
            d.execute_script("front.Op('closeTable')")
            rows.append((name, closed, opened))
    finally:
        d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    return rows


def main():
    size = sum(os.path.getsize(os.path.join(PAGE, f)) for f in os.listdir(PAGE))
    native = dict(line.split() for line in subprocess.run([NATIVE], capture_output=True, text=True, check=True).stdout.splitlines())
    workloads = [line.split("\t") for line in subprocess.run([NATIVE, "--list"], capture_output=True, text=True,
                                                              check=True).stdout.splitlines()]
    server = serve.Background(PAGE, isolated=True)
    url = server.url
    browser = lambda: chromium(f"--user-data-dir={tempfile.mkdtemp()}")
    first, cached = [], []
    for _ in range(5):
        d = browser()
        try:
            d.get(url)
            first.append(ready_at(d))
            d.execute_script("return navigator.serviceWorker.ready")
            time.sleep(0.3)
            d.get(url + "?again")
            cached.append(ready_at(d))
        finally:
            d.quit()
    d = browser()
    # Set-ups at ratio 3 with the CPU slowed take a while.
    d.set_script_timeout(600)
    rows = []
    try:
        d.get(url)
        ready_at(d)
        for name, setup, timed, runs in workloads:
            page = d.execute_script(WORKLOAD, setup, timed, int(runs))
            rows.append((name, page, float(native[name])))
        # A cheap Chromebook: the same workloads with the CPU slowed 4 times.
        d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
        for i, (name, setup, timed, runs) in enumerate(workloads):
            rows[i] += (d.execute_script(WORKLOAD, setup, timed, int(runs)),)
        d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
        setup = dict((w[0], w[1]) for w in workloads)["redraw_ten_point_graphs_20_passes_at_50"]
        d.execute_script(RUNNER + "front.Do(() => runScene(front.page, arguments[0]));", setup)
        front = d.execute_script(FRONT_REDRAW, 11)
        rows.append(("front_redraw_ten_point_graphs_with_the_canvas", front,
                     float(native["redraw_ten_point_graphs_20_passes_at_50"]), float("nan")))
        # A slow tablet's high-density screen: ratio 3, the CPU slowed 6 times.
        steep = {}
        for name in ("redraw_ten_cubics_25_passes_at_7", "pass_23_of_a_cubic_at_7"):
            setup, timed, runs = next((w[1], w[2], w[3]) for w in workloads if w[0] == name)
            fast = d.execute_script(WORKLOAD, setup, timed, int(runs), 3)
            d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 6})
            steep[name] = (fast, d.execute_script(WORKLOAD, setup, timed, int(runs), 3))
            d.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
        d.get(url)
        ready_at(d)
        resizes = lesson(d)
        tables = table_open(d)
    finally:
        d.quit()
        server.stop()
    print(f"the page's files: {size} bytes (target <= 1,000,000)")
    print(f"interactive after load: {statistics.median(first):.0f} ms first, {statistics.median(cached):.0f} ms "
          f"from the service worker's copy (target <= 1000 ms; medians of 5)")
    print(f"{'figure':52} {'page ms':>9} {'native ms':>10} {'ratio':>6}  {'page ms, CPU / 4':>16}  (target <= 2x)")
    for name, page, nat, slow in rows:
        print(f"{name:52} {page:9.3f} {nat:10.3f} {page / nat if nat else float('nan'):6.2f}  {slow:16.3f}")
    print()
    print("at ratio 3 (a slow tablet's screen), page ms      full speed   CPU / 6  (targets: redraw <= 100, press <= 16)")
    for name, (fast, slow) in steep.items():
        print(f"  {name:46} {fast:10.3f} {slow:9.3f}")
    print()
    print("a resize during a lesson: ten graphs, then rounds of 拡大, 縮小 and a right click (medians of 6)")
    print(f"  {'rounds':>6} {'CPU':>5} {'calls kept':>10} {'resize ms':>10} {'redraw ms':>10} {'resize/redraw':>14}  (target <= 3)")
    for rounds, rate, kept, ms, redraw in resizes:
        print(f"  {rounds:6} {'/' + str(rate):>5} {kept:10} {ms:10.3f} {redraw:10.3f} {ms / redraw:14.2f}")
    print()
    print("with 表 open beside closed, ten point graphs, CPU / 4 (medians of 9; target <= 1.3x)")
    for name, closed, opened in tables:
        print(f"  {name:30} closed {closed:8.3f} ms  open {opened:8.3f} ms  {opened / closed:5.2f}x")


if __name__ == "__main__":
    main()
