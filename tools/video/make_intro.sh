#!/usr/bin/env bash
# Remakes the intro clip: assets/video/intro.webm (VP9 pictures drawn frame by
# frame by the sprite tool) and assets/video/intro.ogg (its sound track, made
# with sox), or into the folder given as $2. The outputs are committed, so a
# build needs neither tool; run this only to change the clip.
#   tools/video/make_intro.sh [build dir] [out folder]
# Needs ffmpeg and sox (LOLLAN_CONTENT_TOOLS=1 scripts/setup) and a configured build.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
out=${2:-$root/assets/video}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in ffmpeg sox; do
  command -v "$tool" >/dev/null || { echo "make_intro: $tool is missing" >&2; exit 1; }
done

# Small enough for the repository and for decoding beside the game; the
# renderer scales it to the screen.
SIZE=360x640
FPS=30
SECONDS_LONG=5

cmake --build "$build" --target lollan_sprites >/dev/null
"$build/tools/sprites/lollan_sprites" --intro-frames "$work/frames" "$root/assets/fonts/DejaVuSans-Bold.ttf" "$SIZE"

# VP9 in WebM: free of patent claims and decoded by FFmpeg's own decoder.
# bitexact keeps the encoder's version string out, so a remake diffs cleanly.
ffmpeg -v error -y -framerate "$FPS" -i "$work/frames/frame%04d.png" \
  -c:v libvpx-vp9 -pix_fmt yuv420p -crf 36 -b:v 0 -deadline good -cpu-used 1 -row-mt 1 -g 150 \
  -an -fflags +bitexact -flags +bitexact "$out/intro.webm"

# The sound track, in time with the pictures (times in seconds from the start).
RATE=44100
sx() { sox -R -V1 "$@"; }
parts=()
part() { parts+=("$work/s$(( ${#parts[@]} )).wav"); sx -n -r $RATE -c 1 "${parts[-1]}" "$@"; }

# The wheel swells in: filtered noise rising under a soft low chord.
part synth 1.2 pinknoise lowpass 900 fade q 0.5 1.2 0.6 vol 0.22
part synth 1.6 sine 130.81 sine 196.00 remix 1v0.5,2v0.5 fade h 0.6 1.6 0.8 vol 0.25
# Each letter tile lands with a wooden tap, climbing a pentatonic scale.
t=1.10
for f in 523.25 587.33 659.26 783.99 880.00 1046.50; do
  part synth 0.18 pluck "$f" sine "$(awk "BEGIN{print $f/2}")" remix 1v0.7,2v0.3 fade 0.002 0.18 0.15 vol 0.5 pad "$t"
  t=$(awk "BEGIN{print $t+0.22}")
done
# The finger's trace through the letters: a bright rising shimmer.
part synth 0.8 sine 600-1500 sine 1205-3010 remix 1v0.6,2v0.2 tremolo 18 40 fade h 0.1 0.8 0.3 vol 0.16 pad 2.35
# The letters rise into the title: a noise sweep upwards.
part synth 0.6 pinknoise highpass 1200 fade q 0.3 0.6 0.3 vol 0.12 pad 3.25
# The title stands: a bell chord that rings out.
for f in 523.25 659.26 783.99 1174.66; do
  part synth 1.15 sine "$f" sine "$(awk "BEGIN{print $f*2.76}")" remix 1v0.85,2v0.15 fade l 0.003 1.15 1.1 vol 0.22 pad 3.85
done

sx -m "${parts[@]}" "$work/mix.wav" norm -3 reverb 30 50 60 channels 2 trim 0 "$SECONDS_LONG" fade 0 "$SECONDS_LONG" 0.15
sx "$work/mix.wav" -C 3 "$out/intro.ogg"

ls -l "$out/intro.webm" "$out/intro.ogg"
