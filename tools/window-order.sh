#!/usr/bin/env bash
# One whole order as a player sees it: the order script played in a real
# window at 1080 x 1920 under Xvfb, on SDL's OpenGL renderer (Mesa's
# llvmpipe where there is no GPU), every frame drawn and presented. Writes
# each frame's cost to $OUT (default: a temporary file) and prints figures:
# peak memory, the slowest frame of each scene change, the slowest settled
# frame of each scene. The yardstick is bare_window drawing the main
# scene's pictures once in the same window. Asserts nothing.
#
# Usage: tools/window-order.sh [build] [script]
set -euo pipefail
build=${1:-build}
script=${2:-tests/scripts/game/scene_chain.txt}
here=$(pwd)
work=$(mktemp -d)
out=${OUT:-$work/frames.txt}

. "$(dirname "$0")/xvfb.sh"
start_xvfb
trap 'stop_xvfb; rm -rf "$work"' EXIT

# No waiting for the display: a frame costs what its work costs.
export SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-opengl} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_RENDER_VSYNC=0
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc

# The yardstick: the main scene's pictures drawn once.
mapfile -t pictures < <("$here/$build/pizza" --scene-pictures 2)
/usr/bin/time -f '%M' -o "$work/bare.mem" "$here/$build/bench/bare_window" 1080 1920 "$font" "${pictures[@]}" \
  >/dev/null 2>&1
bare_kb=$(tail -n 1 "$work/bare.mem")
# The least a frame costs in this window: bare SDL drawing one screen-sized
# picture and presenting, frame after frame (its median and slowest).
"$here/$build/bench/bare_window" 1080 1920 "$font" --frames 3000 "$here/$build/data/art/bg_restaurant.png" \
  >"$work/bare.frames" 2>/dev/null
bare_frames=$(sort -n "$work/bare.frames" | awk '{ v[NR] = $1 } END { if (NR) printf "%.3f %.3f", v[int(NR * 0.5) + 1], v[NR]; else print "0 0" }')

# As shipped: the youngest players' switch as the data sets it (the order
# script stirs and rolls long enough by travel for it).
(cd "$work" && /usr/bin/time -f '%M' -o "$work/game.mem" "$here/$build/pizza" --window --size 1080x1920 \
  --script "$here/$script" --prefs "$work/prefs.json" --frame-times "$out" >/dev/null 2>"$work/stderr") || {
  echo "the order did not play through:" >&2
  cat "$work/stderr" >&2
  exit 1
}
game_kb=$(tail -n 1 "$work/game.mem")

# The settled frames of every scene together: their median, their 99th
# percentile and the share over 40 % of the budget.
settled_stats=$(awk 'NR > 1 { if ($7 != scene) { scene = $7; since = 0 } since++; if (since > 4) print $2 + $3 + $4 }' "$out" |
  sort -n | awk '{ v[NR] = $1; if ($1 > 0.4 * 16.7) over++ }
  END { if (NR) printf "%.3f %.3f %.3f", v[int(NR * 0.5) + 1], v[int(NR * 0.99) + 1], 100 * over / NR; else print "0 0 0" }')

awk -v game="$game_kb" -v bare="$bare_kb" -v settledStats="$settled_stats" -v bareFrames="$bare_frames" '
BEGIN { split(settledStats, stats, " "); split(bareFrames, floor, " ") }
NR == 1 { next }
{
  total = $2 + $3 + $4
  if ($7 != scene) { scene = $7; since = 0; order[++n] = scene }
  since++
  # A scene change: the frame that loads and the first three after it.
  key = n
  if (since <= 4 && NR > 2) {
    if (total > change[key]) change[key] = total
    if ($11 > upload[key]) upload[key] = $11
  } else if (since > 4) {
    if (total > settled[key]) settled[key] = total
    # What the drawing asks of the GPU, whatever the load: the means of the
    # settled frames.
    count[key]++; draws[key] += $8; fill[key] += $9; targets[key] += $10
  }
  name[key] = scene
  if ($6 > pic) pic = $6
  if ($12 > waiting) waiting = $12
  frames++
}
END {
  printf "peak memory: %.0f MB, bare SDL %.0f MB, ratio %.2fx\n", game / 1024, bare / 1024, game / bare
  printf "pictures held at most: %.0f MB\n", pic / 1024
  printf "GPU textures let go, waiting to be taken again, at most: %.0f MB\n", waiting / 1024
  worstChange = 0; worstSettled = 0
  for (i = 1; i <= n; i++) {
    c = count[i] ? count[i] : 1
    printf "  %-28s change %6.1f ms  settled max %6.1f ms  |  settled: %4.1f draws %5.2f Mpx filled %4.1f targets; change: %6.0f KB sent at most\n",
      name[i], change[i], settled[i], draws[i] / c, fill[i] / c / 1000, targets[i] / c, upload[i]
    if (change[i] > worstChange) worstChange = change[i]
    if (settled[i] > worstSettled) worstSettled = settled[i]
  }
  printf "slowest scene-change frame: %.1f ms; slowest settled frame: %.1f ms (%d frames)\n", worstChange, worstSettled, frames
  printf "settled frames: median %.1f ms, 99th percentile %.1f ms, %.1f %% over 6.7 ms\n", stats[1], stats[2], stats[3]
  printf "bare SDL, one screen a frame in the same window: median %.1f ms, slowest %.1f ms\n", floor[1], floor[2]
  printf "figures: %d %d %.1f %.1f %d %.1f %.1f %.1f %.1f %.1f\n", game, bare, worstChange, worstSettled, pic, stats[1], stats[2], stats[3], floor[1], floor[2]
}' "$out"
