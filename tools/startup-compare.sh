#!/usr/bin/env bash
# Start-up comparison: time from exec to the first presented frame, and peak
# memory, of the game against a bare SDL program that links the same
# libraries and opens the same font (dummy video, software renderer).
# Prints the medians of several runs; asserts nothing.
set -euo pipefail
build=${1:-build}
runs=${RUNS:-7}
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy

measure() { # prints "milliseconds peak_kb" for one run of "$@"
  local start end out
  out=$(mktemp)
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$out" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000000 )) $(tail -n 1 "$out")"
  rm -f "$out"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

report() { # name, command...
  local name=$1; shift
  local times=() mems=()
  for _ in $(seq "$runs"); do
    read -r t m < <(measure "$@")
    times+=("$t"); mems+=("$m")
  done
  local tm mm
  tm=$(printf '%s\n' "${times[@]}" | median)
  mm=$(printf '%s\n' "${mems[@]}" | median)
  echo "$name: first frame ${tm} ms, peak ${mm} KB (median of $runs)"
  eval "${name}_ms=$tm; ${name}_kb=$mm"
}

# Both at the window program's size, 540 x 960.
report bare "$build/bench/bare_startup" 540 960
report pizza "$build/pizza" --headless --first-frame --size 540x960 --prefs "$(mktemp -u)" --no-log
awk -v a="$pizza_ms" -v b="$bare_ms" -v c="$pizza_kb" -v d="$bare_kb" \
  'BEGIN { printf "ratio: time %.2fx, memory %.2fx\n", a / b, c / d }'
