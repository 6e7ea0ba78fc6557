#!/usr/bin/env bash
# Makes every sound clip of the game from scratch with sox, into data/sound/.
#
#   tools/make_sounds.sh [OUTPUT_DIR]
#
# The clips are synthesised (no recordings), so anyone can rerun this and
# get byte-identical files: sox runs in repeatable mode (-R) so its noise
# generator always starts from the same seed, and without dither (-D).
# Effects: mono, 22050 Hz, 16-bit WAV. Music: mono Ogg Vorbis loops whose
# notes all start and end at zero amplitude, so the loop seam does not click.
# Needs sox with Ogg Vorbis support; installs nothing.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/data/sound}"

if ! command -v sox >/dev/null 2>&1; then
  echo "make_sounds: sox not found." >&2
  echo "  Install it with: apt-get install -y sox libsox-fmt-base" >&2
  exit 1
fi
if ! sox -h 2>/dev/null | grep -q -w vorbis; then
  echo "make_sounds: this sox cannot write Ogg Vorbis." >&2
  echo "  Install it with: apt-get install -y libsox-fmt-base" >&2
  exit 1
fi

RATE=22050
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# gen OUT EFFECTS...: synthesise from nothing (the "-n" input) into OUT.
gen() {
  local file=$1
  shift
  sox -R -D -V1 -r "$RATE" -c 1 -n -b 16 "$file" "$@"
}
# fit IN OUT LENGTH: pad or cut a clip to exactly LENGTH samples.
fit() {
  sox -R -D -V1 "$1" -b 16 "$2" pad 0 "$3s" trim 0 "$3s"
}

# Semitones from A4 for a note name such as C5, F#4 or Bb3.
semis() {
  local n=$1 letter acc oct base
  letter=${n:0:1}
  acc=0
  oct=${n: -1}
  case ${n:1:1} in
    '#') acc=1 ;;
    b) acc=-1 ;;
  esac
  case $letter in
    C) base=-9 ;; D) base=-7 ;; E) base=-5 ;; F) base=-4 ;;
    G) base=-2 ;; A) base=0 ;; B) base=2 ;;
    *) echo "make_sounds: bad note '$n'" >&2; exit 1 ;;
  esac
  echo $((base + acc + 12 * (oct - 4)))
}

# Voices: each writes one note of LEN samples that fades in and out to zero.
voice_flute() { # soft triangle with a sine an octave up
  local f=$1 s=$2 len=$3
  gen "$f" synth "${len}s" triangle "%$s" sine mix "%$((s + 12))" \
    fade h 90s "${len}s" "$((len * 6 / 10))s" vol 0.5
}
voice_marimba() { # quick decay, bell-like upper partial
  local f=$1 s=$2 len=$3
  gen "$f" synth "${len}s" sine "%$s" sine mix "%$((s + 24))" \
    fade q 40s "${len}s" "$((len - 60))s" vol 0.55
}
voice_bass() {
  local f=$1 s=$2 len=$3
  gen "$f" synth "${len}s" sine "%$s" triangle mix "%$s" \
    fade h 120s "${len}s" "$((len / 2))s" vol 0.6
}

# sequence OUT VOICE STEP TOKENS...: one track from notes such as "E5",
# "C6:2" (two steps long) or "-" / "-:2" (rests). STEP is in samples.
sequence() {
  local file=$1 voice=$2 step=$3
  shift 3
  local parts=() i=0 tok note mult len
  for tok in "$@"; do
    note=${tok%%:*}
    mult=1
    [[ $tok == *:* ]] && mult=${tok##*:}
    len=$((step * mult))
    local part="$tmp/$(basename "$file" .wav)_$(printf '%03d' "$i").wav"
    if [[ $note == - ]]; then
      gen "$part" trim 0 "${len}s"
    else
      "$voice" "$part" "$(semis "$note")" "$len"
    fi
    parts+=("$part")
    i=$((i + 1))
  done
  sox -V1 "${parts[@]}" "$file"
}

# drums OUT STEP PATTERN: k = kick, h = hat, c = clap, - = nothing.
drums() {
  local file=$1 step=$2 pattern=$3
  local parts=() i=0 ch part
  gen "$tmp/kick.wav" synth 2600s sine 150:45 fade q 80s 2600s 2400s vol 0.9
  gen "$tmp/hat.wav" synth 900s whitenoise fade q 20s 900s 850s highpass 6500 vol 0.25
  gen "$tmp/clap.wav" synth 2200s pinknoise fade q 10s 2200s 2100s bandpass 1500 800 vol 0.5
  for ((i = 0; i < ${#pattern}; i++)); do
    ch=${pattern:i:1}
    part="$tmp/$(basename "$file" .wav)_$(printf '%03d' "$i").wav"
    case $ch in
      k) fit "$tmp/kick.wav" "$part" "$step" ;;
      h) fit "$tmp/hat.wav" "$part" "$step" ;;
      c) fit "$tmp/clap.wav" "$part" "$step" ;;
      -) gen "$part" trim 0 "${step}s" ;;
      *) echo "make_sounds: bad drum '$ch'" >&2; exit 1 ;;
    esac
    parts+=("$part")
  done
  sox -V1 "${parts[@]}" "$file"
}

# mixdown OUT.ogg TRACK VOLUME [TRACK VOLUME...]: mix, level, encode.
mixdown() {
  local file=$1
  shift
  local args=()
  while [[ $# -gt 0 ]]; do
    args+=(-v "$2" "$1")
    shift 2
  done
  sox -R -D -V1 -m "${args[@]}" -b 16 "$tmp/mix.wav" gain -n -3
  sox -R -D -V1 "$tmp/mix.wav" -C 3 "$file"
}

# ---- menu music: C Am F G, 8 bars of eighths at 125 bpm (15.36 s) ----
step=5292 # 0.24 s
sequence "$tmp/menu_lead.wav" voice_flute $step \
  E4 G4 C5:2 G4 E4 G4:2 \
  A4:2 G4 E4 C4:2 E4 G4 \
  F4 A4 C5:2 A4 F4 A4:2 \
  G4:2 B4 D5 B4 G4 D4:2 \
  E4 G4 C5 E5 D5 C5 G4:2 \
  A4 C5 A4 E4 C4:2 E4:2 \
  F4 A4 C5 F4 G4 A4 B4 D5 \
  C5:4 -:2 G4:2
sequence "$tmp/menu_bass.wav" voice_bass $step \
  C3:2 G2:2 C3:2 G2:2  A2:2 E2:2 A2:2 E2:2  F2:2 C3:2 F2:2 C3:2  G2:2 D3:2 G2:2 D3:2 \
  C3:2 G2:2 C3:2 G2:2  A2:2 E2:2 A2:2 E2:2  F2:2 C3:2 F2:2 C3:2  G2:2 D3:2 C3:4
drums "$tmp/menu_drums.wav" $step \
  "-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h-h"
mixdown "$out/menu_music.ogg" "$tmp/menu_lead.wav" 1.0 "$tmp/menu_bass.wav" 0.7 "$tmp/menu_drums.wav" 0.5

# ---- gameplay music: bouncier, C F G C, 8 bars at 150 bpm (12.8 s) ----
step=4410 # 0.2 s
sequence "$tmp/game_lead.wav" voice_marimba $step \
  C5 E5 G5 E5 C5 E5 G5 C6 \
  A5 F5 C5 F5 A5 C6 A5 F5 \
  G5 B5 D6 B5 G5 D5 G5 B5 \
  C6 G5 E5 G5 C6:2 -:2 \
  E5 E5 G5 - E5 G5 A5 G5 \
  F5 F5 A5 - F5 A5 C6 A5 \
  D5 G5 B5 D6 C6 B5 A5 G5 \
  C5:2 E5:2 G5:2 -:2
sequence "$tmp/game_bass.wav" voice_bass $step \
  C3:2 G2:2 C3:2 G2:2  F2:2 C3:2 F2:2 C3:2  G2:2 D3:2 G2:2 D3:2  C3:2 G2:2 C3:4 \
  C3:2 G2:2 C3:2 G2:2  F2:2 C3:2 F2:2 C3:2  G2:2 D3:2 G2:2 B2:2  C3:2 G2:2 C3:4
drums "$tmp/game_drums.wav" $step \
  "khchkhchkhchkhchkhchkhchkhchkhchkhchkhchkhchkhchkhchkhchkhchk-c-"
mixdown "$out/gameplay_music.ogg" "$tmp/game_lead.wav" 1.0 "$tmp/game_bass.wav" 0.8 "$tmp/game_drums.wav" 0.7

# ---- effects ----
level() { # normalise to -3 dBFS so every clip is equally loud and unclipped
  sox -R -D -V1 "$1" -b 16 "$2" gain -n "${3:--3}"
}

# two clicks: a short high tick and a rounder rising pop
gen "$tmp/c1.wav" synth 900s sine 2400:1100 fade q 5s 900s 860s
level "$tmp/c1.wav" "$out/button_click_1.wav"
gen "$tmp/c2.wav" synth 1800s sine 420:980 sine mix 840:1960 fade q 30s 1800s 1500s
level "$tmp/c2.wav" "$out/button_click_2.wav"

# phone: two warbling bursts and a pause (2 s, loops while ringing)
gen "$tmp/ring.wav" synth 8820s sine 1319 sine mix 1568 tremolo 16 95 fade q 200s 8820s 300s
gen "$tmp/gap.wav" trim 0 4410s
gen "$tmp/rest.wav" trim 0 22050s
sox -V1 "$tmp/ring.wav" "$tmp/gap.wav" "$tmp/ring.wav" "$tmp/rest.wav" "$tmp/phone.wav"
level "$tmp/phone.wav" "$out/phone_ring.wav" -4

# pouring flour or water: soft hiss with a slow wobble (1.5 s loop)
gen "$tmp/pour.wav" synth 33075s pinknoise bandpass 1400 1200 tremolo 3 40 fade h 600s 33075s 600s
level "$tmp/pour.wav" "$out/pour.wav" -6

# ladle in the bowl: low swishes, four per loop (1.2 s)
gen "$tmp/mix.wav" synth 26460s brownnoise lowpass 900 tremolo 3.3333 90 fade h 600s 26460s 600s
level "$tmp/mix.wav" "$out/mix.wav" -5

# rolling pin: soft rumble rolling back and forth (1.5 s)
gen "$tmp/roll.wav" synth 33075s brownnoise lowpass 380 tremolo 1.3333 70 fade h 800s 33075s 800s
level "$tmp/roll.wav" "$out/roll.wav" -5

# knife: a bright swish and a wooden tock on the board
gen "$tmp/swish.wav" synth 2600s whitenoise highpass 2500 fade q 200s 2600s 2200s vol 0.6
gen "$tmp/tock.wav" synth 3300s sine 180:70 fade q 10s 3300s 3000s pad 2200s
sox -R -D -V1 -m "$tmp/swish.wav" "$tmp/tock.wav" "$tmp/knife.wav"
level "$tmp/knife.wav" "$out/knife_cut.wav"

# pepper mill: gritty crackle (1 s loop)
gen "$tmp/grind.wav" synth 22050s whitenoise bandpass 3200 2000 tremolo 23 100 tremolo 4 60 fade h 400s 22050s 400s
level "$tmp/grind.wav" "$out/grind.wav" -6

# thick sauce: low gloop under bubbly blips (1.6 s loop)
gen "$tmp/gloop.wav" synth 35280s brownnoise lowpass 500 tremolo 2.5 80 fade h 800s 35280s 800s
gen "$tmp/blip.wav" synth 2205s sine 220:520 fade q 50s 2205s 1900s vol 0.5
gen "$tmp/blipgap.wav" trim 0 6615s
sox -V1 "$tmp/blipgap.wav" "$tmp/blip.wav" "$tmp/blipgap.wav" "$tmp/blip.wav" "$tmp/blipgap.wav" "$tmp/blip.wav" "$tmp/blips_raw.wav"
fit "$tmp/blips_raw.wav" "$tmp/blips.wav" 35280
sox -R -D -V1 -m "$tmp/gloop.wav" "$tmp/blips.wav" "$tmp/sauce.wav"
level "$tmp/sauce.wav" "$out/sauce_pour.wav" -5

# oven clock: tick and tock, half a second apart (1 s loop)
gen "$tmp/tick.wav" synth 400s sine 2600 sine mix 3900 fade q 4s 400s 380s pad 0 10625s
gen "$tmp/tock2.wav" synth 400s sine 1900 sine mix 2850 fade q 4s 400s 380s pad 0 10625s
sox -V1 "$tmp/tick.wav" "$tmp/tock2.wav" "$tmp/ticktock.wav"
level "$tmp/ticktock.wav" "$out/oven_tick.wav" -6

# oven done: three rising bell notes ringing out
bell() { # bell OUT SEMITONES DELAY_SAMPLES
  gen "$1" synth 26460s sine "%$2" sine mix "%$(($2 + 12))" sine mix "%$(($2 + 19))" \
    fade q 20s 26460s 26000s pad "$3s" 0
}
bell "$tmp/b1.wav" "$(semis C6)" 0
bell "$tmp/b2.wav" "$(semis E6)" 3528
bell "$tmp/b3.wav" "$(semis G6)" 7056
sox -R -D -V1 -m "$tmp/b1.wav" "$tmp/b2.wav" "$tmp/b3.wav" "$tmp/chime_raw.wav"
fit "$tmp/chime_raw.wav" "$tmp/chime.wav" 33516
level "$tmp/chime.wav" "$out/oven_chime.wav"

# "not this one": a soft low two-note "uh-uh", falling, nothing sharp
gen "$tmp/n1.wav" synth 2646s sine 330:300 sine mix 660:600 fade h 300s 2646s 1500s vol 0.6
gen "$tmp/n2.wav" synth 3528s sine 262:240 sine mix 524:480 fade h 300s 3528s 2500s vol 0.6 pad 441s 0
sox -V1 "$tmp/n1.wav" "$tmp/n2.wav" "$tmp/nope.wav"
level "$tmp/nope.wav" "$out/soft_nope.wav" -9

# a station's step done: a quick glittering run up and a high ring
glint() { # glint OUT SEMITONES DELAY_SAMPLES
  gen "$1" synth 6615s sine "%$2" sine mix "%$(($2 + 12))" fade q 10s 6615s 6400s vol 0.5 pad "$3s" 0
}
glint "$tmp/g1.wav" "$(semis E6)" 0
glint "$tmp/g2.wav" "$(semis G6)" 1323
glint "$tmp/g3.wav" "$(semis C7)" 2646
glint "$tmp/g4.wav" "$(semis E7)" 3969
sox -R -D -V1 -m "$tmp/g1.wav" "$tmp/g2.wav" "$tmp/g3.wav" "$tmp/g4.wav" "$tmp/glint_raw.wav"
fit "$tmp/glint_raw.wav" "$tmp/glint.wav" 19845
level "$tmp/glint.wav" "$out/sparkle.wav" -5

# a happy delivery: a bright major fanfare over a crowd-like cheer swell
gen "$tmp/crowd.wav" synth 39690s pinknoise bandpass 1800 1400 tremolo 7 30 fade h 6000s 39690s 20000s vol 0.35
bell "$tmp/f1.wav" "$(semis C5)" 0
bell "$tmp/f2.wav" "$(semis E5)" 2646
bell "$tmp/f3.wav" "$(semis G5)" 5292
bell "$tmp/f4.wav" "$(semis C6)" 7938
sox -R -D -V1 -m "$tmp/crowd.wav" "$tmp/f1.wav" "$tmp/f2.wav" "$tmp/f3.wav" "$tmp/f4.wav" "$tmp/cheer_raw.wav"
fit "$tmp/cheer_raw.wav" "$tmp/cheer.wav" 39690
level "$tmp/cheer.wav" "$out/cheer.wav" -4

echo "make_sounds: clips written to $out"
