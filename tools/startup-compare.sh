#!/usr/bin/env bash
# Start-up comparison: time from exec to the first presented frame, and peak
# memory, of the game against a bare SDL program (bench/bare_window) that
# links the same libraries. Both open a real window at 1080 x 1920 (under
# Xvfb where there is no screen) on SDL's OpenGL renderer, draw a glyph and
# the start-up scene's pictures, and present. Runs are paired and
# interleaved, the game's with a fresh store each time. Prints the medians;
# asserts nothing. The last line is "figures: game_ms bare_ms game_kb bare_kb".
set -euo pipefail
build=${1:-build}
runs=${RUNS:-7}
here=$(pwd)
work=$(mktemp -d)
. "$(dirname "$0")/xvfb.sh"
start_xvfb
trap 'stop_xvfb; rm -rf "$work"' EXIT
# No waiting for the display: a frame costs what its work costs.
export SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-opengl} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_RENDER_VSYNC=0
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
mapfile -t pictures < <("$here/$build/pizza" --scene-pictures 0)

measure() { # prints "milliseconds peak_kb" for one run of "$@"
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/mem" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000000 )) $(tail -n 1 "$work/mem")"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

: >"$work/bare" ; : >"$work/game"
for i in $(seq "$runs"); do
  measure "$here/$build/bench/bare_window" 1080 1920 "$font" "${pictures[@]}" >>"$work/bare"
  rm -rf "$work/store"; mkdir -p "$work/store"
  measure "$here/$build/pizza" --window --first-frame --size 1080x1920 --prefs "$work/store/prefs.json" \
    >>"$work/game"
done
bare_ms=$(cut -d' ' -f1 "$work/bare" | median); bare_kb=$(cut -d' ' -f2 "$work/bare" | median)
game_ms=$(cut -d' ' -f1 "$work/game" | median); game_kb=$(cut -d' ' -f2 "$work/game" | median)
echo "bare: first frame ${bare_ms} ms, peak ${bare_kb} KB (median of $runs)"
echo "pizza: first frame ${game_ms} ms, peak ${game_kb} KB (median of $runs)"
awk -v a="$game_ms" -v b="$bare_ms" -v c="$game_kb" -v d="$bare_kb" \
  'BEGIN { printf "ratio: time %.2fx, memory %.2fx\n", a / b, c / d }'
echo "figures: $game_ms $bare_ms $game_kb $bare_kb"
