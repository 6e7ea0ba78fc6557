#!/usr/bin/env bash
# Runs every fuzz target of a build for SECONDS each, seeded from the data
# the game ships, and prints one line of figures per target:
#   tools/run-fuzzers.sh build-sanitized 8      (CI: about a minute in all)
#   make fuzz FUZZ_SECONDS=300                  (longer)
# New inputs go to <build>/fuzz/corpus/<target>/ (kept between runs); a
# finding is written to <build>/fuzz/findings/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-sanitized}
seconds=${2:-8}

seeds_of() {
  case "$1" in
    scene_fuzz) echo data/scenes tests/scripts/fixture_data/scenes ;;
    template_fuzz) echo data/templates ;;
    catalogue_fuzz) echo data/catalogues ;;
    animation_fuzz) echo data/animations tests/platform/anim/fixtures ;;
    store_fuzz) echo fuzz/seeds/store ;;
    script_fuzz) echo tests/scripts ;;
    *) [ -d "fuzz/seeds/${1%_fuzz}" ] && echo "fuzz/seeds/${1%_fuzz}" ;;
  esac
}

shopt -s nullglob
targets=("$build"/fuzz/*_fuzz)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $build/fuzz (configure with CC=clang CXX=clang++ -DPIZZA_FUZZ=ON)" >&2
  exit 1
fi
mkdir -p "$build/fuzz/findings"
failed=0
printf '%-16s %8s %10s %8s %6s %s\n' target seconds runs runs/s cov result
for exe in "${targets[@]}"; do
  name=$(basename "$exe")
  corpus="$build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  for d in $(seeds_of "$name"); do [ -d "$d" ] && seeds+=("$d"); done
  log="$build/fuzz/$name.log"
  result=ok
  # -timeout: one input taking 10 s is a hang; -rss_limit_mb: a leak or a
  # runaway allocation is a finding too.
  if ! ASAN_OPTIONS=detect_leaks=1 "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/fuzz/findings/$name-" \
      "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    result="FAILED (see $log)"
    failed=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo 0)
  printf '%-16s %8s %10s %8s %6s %s\n' "$name" "$seconds" "$runs" "$(( runs / (seconds > 0 ? seconds : 1) ))" \
    "$cov" "$result"
done
exit $failed
