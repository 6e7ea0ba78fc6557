#!/usr/bin/env bash
# Renders every picture under data/art with rsvg-convert and lays them out
# in one labelled PNG, so the whole set can be reviewed at a glance.
#
#   tools/contact_sheet.sh [OUTPUT.png] [FILTER]
#
# OUTPUT defaults to build/contact_sheet.png (relative to the repo root).
# FILTER, if given, keeps only pictures whose name contains that text
# (handy for looking at one group, e.g. "topping_").
# Needs rsvg-convert and ImageMagick's montage; installs nothing.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
art="$root/data/art"
out="${1:-$root/build/contact_sheet.png}"
filter="${2:-}"

for tool in rsvg-convert montage; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "contact_sheet: '$tool' not found." >&2
    echo "  Install it with: apt-get install -y librsvg2-bin imagemagick" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

args=()
count=0
while IFS= read -r -d '' svg; do
  rel="${svg#"$art"/}"
  name="${rel%.svg}"
  if [[ -n "$filter" && "$name" != *"$filter"* ]]; then
    continue
  fi
  png="$work/$(printf '%04d' "$count").png"
  if ! rsvg-convert --format=png --output="$png" "$svg"; then
    echo "contact_sheet: could not render $rel" >&2
    exit 1
  fi
  size="$(identify -format '%wx%h' "$png")"
  args+=(-label "$name  $size" "$png")
  count=$((count + 1))
done < <(find "$art" -name '*.svg' -print0 | sort -z)

if [[ $count -eq 0 ]]; then
  echo "contact_sheet: no pictures found under $art${filter:+ matching '$filter'}" >&2
  exit 1
fi

cols=10
if [[ $count -lt $cols ]]; then cols=$count; fi
mkdir -p "$(dirname "$out")"
# Mid blue-grey cells, so white shapes and dark outlines both stay visible.
montage "${args[@]}" \
  -tile "${cols}x" -geometry '220x220>+10+10' \
  -background '#b9c6cf' -fill '#222222' -pointsize 13 \
  -title "data/art: $count pictures" \
  "$out"
echo "contact_sheet: $count pictures -> $out"
