#!/usr/bin/env bash
# Runs every benchmark and the start-up comparison; prints figures only.
set -euo pipefail
build=${1:-build}
export SDL_AUDIODRIVER=dummy
echo "== engine benchmarks"
"$build/bench/pizza_bench" --benchmark_counters_tabular=true
echo "== start-up"
tools/startup-compare.sh "$build"
