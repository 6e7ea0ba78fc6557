#!/usr/bin/env bash
# Installs what the browser build needs and builds the SDL family for it.
# Emscripten and Chromium come from Debian's packages; SDL2, SDL2_image,
# SDL2_ttf, SDL2_mixer, zlib, libpng and FreeType are built from Debian's
# source packages at the versions pinned below, into a cache outside the
# clone, so later builds (and later clones) reuse them.
# Prints the folder of the built libraries (the prefix) on its last line.
set -euo pipefail

# Source package versions, the same code the native build links.
pins=(
  "zlib=1:1.2.13.dfsg-1"
  "libpng1.6=1.6.39-2+deb12u5"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2=2.26.5+dfsg-1"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-mixer=2.6.2+dfsg-2"
)
packages=(emscripten chromium dpkg-dev cmake make python3 nlohmann-json3-dev librsvg2-bin)
sources_file=/etc/apt/sources.list.d/pizza-web-src.sources

here="$(cd "$(dirname "$0")" && pwd)"
jobs="${JOBS:-$(nproc)}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  "${sudo_cmd[@]}" apt-get update -qq >&2
  updated=1
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# The cache's name: the pinned sources, the compiler package and these scripts.
key="$(printf '%s\n' "${pins[@]}" "emscripten=$(dpkg-query -W -f='${Version}' emscripten)" \
  "$(cat "$here/install.sh" "$here/build-libs.sh" | sha1sum | cut -c1-12)" | sha1sum | cut -c1-16)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/pizza-web/$key"
prefix="$cache/prefix"
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

# Debian's source entries, in a sources file of our own.
if [ ! -f "$sources_file" ]; then
  echo "Adding Debian's source entries: $sources_file" >&2
  "${sudo_cmd[@]}" tee "$sources_file" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  updated=0
fi
[ "$updated" -eq 1 ] || "${sudo_cmd[@]}" apt-get update -qq >&2

rm -rf "$cache/src" "$cache/build" "$prefix"
mkdir -p "$cache/src" "$cache/build" "$prefix/include" "$prefix/lib"
cd "$cache/src"
for pin in "${pins[@]}"; do
  echo "Fetching source $pin" >&2
  if ! apt-get source -qq --download-only "$pin" >&2; then
    # Debian's archive keeps a package's older versions only until its next
    # point or security release; the one it holds now is the same library.
    echo "warning: $pin is no longer in the archive; fetching its current version" >&2
    apt-get source -qq --download-only "${pin%%=*}" >&2
  fi
done
for dsc in *.dsc; do
  dpkg-source --no-check -x "$dsc" >/dev/null
done
# The JSON headers are header-only; the browser build takes Debian's copy.
cp -r /usr/include/nlohmann "$prefix/include/"

# The JS optimizer at -O2 looks for acorn, which Debian ships in node-acorn.
export NODE_PATH=/usr/share/nodejs
"$here/build-libs.sh" "$cache/src" "$cache/build" "$prefix" "$jobs" >&2
rm -rf "$cache/src" "$cache/build"
touch "$prefix/.done"
echo "$prefix"
