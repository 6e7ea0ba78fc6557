#!/usr/bin/env bash
# Runs the benchmarks and prints one table: each figure, its yardstick, the
# ratio and the goal. The window figures play one whole order in a real
# window at 1080 x 1920 on the GL path (tools/window-order.sh, under Xvfb
# here); the growth figures run each cost at several sizes; the start-up
# figures pair the game with a bare SDL program (tools/startup-compare.sh).
# Figures only: nothing here fails on a missed goal. See docs/PERFORMANCE.md.
set -euo pipefail
build=${1:-build}
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== engine benchmarks" >&2
"$build/bench/pizza_bench" \
  --benchmark_filter='BM_ContactStep|BM_TearDown|BM_FrameOfObjects|BM_StoreOfKeys|BM_StoreFrameEnd|BM_LoadScene/|BM_DrawInterleaved|BM_SceneFrame/.*/draw:1|BM_SceneColdFrame' \
  --benchmark_format=json >"$work/bench.json" 2>"$work/bench.err" || true
echo "== one order in a window" >&2
tools/window-order.sh "$build" >"$work/order.txt" 2>&1 || true
echo "== start-up" >&2
tools/startup-compare.sh "$build" >"$work/startup.txt" 2>&1 || true
cat "$work/order.txt" "$work/startup.txt" >&2

python3 - "$work" <<'PY'
import json, sys, os
work = sys.argv[1]
def figures(name):
    try:
        for line in open(os.path.join(work, name)):
            if line.startswith("figures:"):
                return [float(x) for x in line.split()[1:]]
    except OSError:
        pass
    return None
bench = {}
runs = []  # every benchmark's own line: name, label, microseconds, counters
try:
    for b in json.load(open(os.path.join(work, "bench.json")))["benchmarks"]:
        if b.get("error_occurred"):
            continue
        unit = {"ns": 1e-3, "us": 1, "ms": 1e3}[b.get("time_unit", "ns")]
        bench[b["name"]] = b["real_time"] * unit  # microseconds
        runs.append(b | {"us": b["real_time"] * unit, "label": b.get("label", "")})
except (OSError, ValueError, KeyError):
    pass
def of(prefix):
    return [r for r in runs if r["name"].startswith(prefix)]
rows = []
def row(figure, value, unit, yard, yunit, goal, limit):
    if value is None or yard in (None, 0):
        rows.append((figure, "-", "-", "-", goal, "not run"))
        return
    r = value / yard
    met = "-" if limit is None else ("yes" if r <= limit else "NO")
    rows.append((figure, f"{value:.1f} {unit}", f"{yard:.1f} {yunit}", f"{r:.2f}x", goal, met))
o = figures("order.txt")
row("peak memory, one order in a GL window", o and o[0] / 1024, "MB", o and o[1] / 1024, "MB bare SDL", "<= 2x", 2)
row("pictures held at most", o and o[4] / 1024, "MB", 192, "MB budget", "<= 1x", 1)
row("slowest scene-change frame (GL)", o and o[2], "ms", 16.7, "ms frame", "<= 2x", 2)
row("slowest settled frame, every scene (GL)", o and o[3], "ms", 16.7, "ms frame", "<= 0.4x", 0.4)
row("settled frames in the window, median (GL)", o and len(o) > 5 and o[5], "ms", 16.7, "ms frame", "reported", None)
row("settled frames in the window, 99th percentile (GL)", o and len(o) > 6 and o[6], "ms", 16.7, "ms frame", "reported", None)
if o and len(o) > 7:
    rows.append(("settled frames in the window over 6.7 ms", f"{o[7]:.1f} %", "-", "-", "reported", "-"))
# What any program pays for a frame in that window: bare SDL laying one
# screen-sized picture and presenting, frame after frame.
row("window frame floor: bare SDL, one screen a frame, median", o and len(o) > 8 and o[8], "ms", 16.7, "ms frame", "reported", None)
row("window frame floor: bare SDL, one screen a frame, slowest", o and len(o) > 9 and o[9], "ms", 16.7, "ms frame", "reported", None)
def growth(figure, name, small, large, what):
    a, b = bench.get(f"{name}/{small}"), bench.get(f"{name}/{large}")
    n = large / small
    row(f"{figure}: {large} vs {small} {what}", b, "us", a, "us", f"<= {1.5 * n:.0f}x (linear {n:.0f}x)", 1.5 * n)
growth("contacts step", "BM_ContactStep", 500, 2000, "colliders")
growth("tear-down", "BM_TearDown", 2000, 8000, "components")
growth("frame", "BM_FrameOfObjects", 500, 2000, "objects")
a, b = bench.get("BM_StoreOfKeys/1000"), bench.get("BM_StoreOfKeys/10000")
row("store save: 10000 vs 1000 keys", b, "us", a, "us", "reported", None)
for keys in (10, 10000):
    row(f"store: a frame's save, {keys} keys, writer thread vs on the frame",
        bench.get(f"BM_StoreFrameEnd/keys:{keys}/thread:1"), "us",
        bench.get(f"BM_StoreFrameEnd/keys:{keys}/thread:0"), "us", "reported", None)
growth("scene load", "BM_LoadScene", 500, 2000, "objects")
# Drawing the shipped frames' mix, the engine and bare SDL by turns.
draws = of("BM_DrawInterleaved/")
if draws:
    row(f"drawing {len(draws)} shipped frames (GL, interleaved): engine vs bare SDL",
        sum(r["engine_ms"] for r in draws), "ms", sum(r["bare_ms"] for r in draws), "ms bare SDL", "reported", None)
    w = max(draws, key=lambda r: r["ratio"])
    row(f"drawing, the frame furthest from bare SDL ({w['label']})", w["engine_ms"], "ms", w["bare_ms"],
        "ms bare SDL", "reported", None)
    d = max(draws, key=lambda r: r["differ_pct"])
    rows.append((f"pixels the two sides draw unlike, worst frame ({d['label']})", f"{d['differ_pct']:.2f} %",
                 "-", "-", "reported", "-"))
else:
    row("drawing the shipped frames (GL, interleaved): engine vs bare SDL", None, "", None, "", "reported", None)
# Frames of the shipped scenes drawn on GL by the benchmark: the slowest,
# then each that draws through a mask (as the draw benchmark counted).
frames = of("BM_SceneFrame/")
masked = {r["label"] for r in draws if r.get("masks", 0) > 0}
if frames:
    w = max(frames, key=lambda r: r["us"])
    row(f"slowest settled frame, bench ({w['label']}, GL)", w["us"] / 1000, "ms", 16.7, "ms frame", "<= 0.4x", 0.4)
    for r in frames:
        if r["label"] in masked:
            row(f"masked frame: {r['label']} (GL)", r["us"] / 1000, "ms", 16.7, "ms frame", "<= 0.4x", 0.4)
else:
    row("slowest settled frame, bench (GL)", None, "", None, "", "<= 0.4x", 0.4)
for expected, goal, limit in (("expected", "<= 2x", 2), ("unexpected", "reported", None)):
    cold = [r for r in of("BM_SceneColdFrame/") if f"({expected})" in r["label"]]
    if cold:
        w = max(cold, key=lambda r: r["us"])
        row(f"slowest first frame after an {expected} load ({w['label'].split(' (')[0]}, GL)", w["us"] / 1000, "ms",
            16.7, "ms frame", goal, limit)
    else:
        row(f"slowest first frame after an {expected} load (GL)", None, "", None, "", goal, limit)
s = figures("startup.txt")
row("start-up to the first presented frame (window)", s and s[0], "ms", s and s[1], "ms bare SDL", "reported", None)
row("start-up peak memory (window)", s and s[2] / 1024, "MB", s and s[3] / 1024, "MB bare SDL", "reported", None)
head = ("figure", "value", "yardstick", "ratio", "goal", "met")
widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(6)]
line = lambda r: "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
print(line(head))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(line(r))
PY
