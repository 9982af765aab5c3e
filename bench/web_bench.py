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
const [setup, timed, runs] = arguments;
const times = [];
// The first runs warm the engine up (its optimising compiler takes over hot
// code after a while); the figure is the steady state, as the native one is.
for (let i = -3; i < runs; ++i) {
  const p = quietPage(1);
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
    finally:
        d.quit()
        server.stop()
    print(f"the page's files: {size} bytes (target <= 1,000,000)")
    print(f"interactive after load: {statistics.median(first):.0f} ms first, {statistics.median(cached):.0f} ms "
          f"from the service worker's copy (target <= 1000 ms; medians of 5)")
    print(f"{'figure':52} {'page ms':>9} {'native ms':>10} {'ratio':>6}  {'page ms, CPU / 4':>16}  (target <= 2x)")
    for name, page, nat, slow in rows:
        print(f"{name:52} {page:9.3f} {nat:10.3f} {page / nat if nat else float('nan'):6.2f}  {slow:16.3f}")


if __name__ == "__main__":
    main()
