#!/usr/bin/env bash
# Makes every sound of the game into assets/sounds/ (or the folder given as
# $1): effects and music loops synthesized with sox, the spoken combo calls
# and the start signal voiced by espeak-ng. The outputs are committed, so a
# build needs neither tool; run this only to change a sound.
# Needs sox with Ogg Vorbis and espeak-ng (LOLLAN_CONTENT_TOOLS=1 scripts/setup).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../assets/sounds}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "make_sounds: $tool is missing" >&2; exit 1; }
done

RATE=44100
# -R seeds sox's noise and dither the same way each run, so an unchanged
# script writes unchanged files.
sx() { sox -R -V1 "$@"; }
calc() { awk "BEGIN{printf \"%.6f\", $*}"; }

# Note name (C4, F#3, Bb5) to Hz.
hz() {
  awk -v n="$1" 'BEGIN{
    s["C"]=0; s["D"]=2; s["E"]=4; s["F"]=5; s["G"]=7; s["A"]=9; s["B"]=11
    l=substr(n,1,1); r=substr(n,2); a=0
    if (substr(r,1,1)=="#") { a=1; r=substr(r,2) } else if (substr(r,1,1)=="b") { a=-1; r=substr(r,2) }
    m=12*(r+1)+s[l]+a
    printf "%.4f", 440*2^((m-69)/12)
  }'
}

# One note as a mono WAV, silent until `start` seconds.
#   note OUT INSTR NOTE START LEN VOL
note() {
  local o=$1 instr=$2 f start=$4 len=$5 vol=$6
  f=$(hz "$3")
  case $instr in
    pluck) # plucked string, soft attack
      sx -n -r $RATE -c 1 "$o" synth "$len" pluck "$f" lowpass 3500 \
        fade l 0.004 "$len" "$(calc "$len*0.9")" vol "$vol" pad "$start" ;;
    bell) # glassy bell: fundamental, octave and a bright inharmonic partial
      sx -n -r $RATE "$o" synth "$len" sine "$f" sine "$(calc "$f*2")" sine "$(calc "$f*2.76")" \
        remix 1v0.62,2v0.25,3v0.13 fade l 0.002 "$len" "$len" vol "$vol" pad "$start" ;;
    pad) # slow warm chord tone, two detuned sines and a sub triangle
      sx -n -r $RATE "$o" synth "$len" sine "$f" sine "$(calc "$f*1.004")" triangle "$(calc "$f*0.5")" \
        remix 1v0.4,2v0.4,3v0.22 tremolo 4.5 18 lowpass 1600 \
        fade h "$(calc "$len*0.3")" "$len" "$(calc "$len*0.45")" vol "$vol" pad "$start" ;;
    bass) # round bass
      sx -n -r $RATE -c 1 "$o" synth "$len" triangle "$f" lowpass 700 \
        fade t 0.01 "$len" "$(calc "$len*0.6")" vol "$vol" pad "$start" ;;
    lead) # soft square lead, a little vibrato
      sx -n -r $RATE "$o" synth "$len" square "$f" sine "$f" remix 1v0.22,2v0.78 \
        lowpass 2200 tremolo 5.5 10 fade q 0.015 "$len" "$(calc "$len*0.35")" vol "$vol" pad "$start" ;;
    kick)
      sx -n -r $RATE -c 1 "$o" synth "$len" sine 140-45 fade l 0.001 "$len" "$(calc "$len*0.95")" \
        vol "$vol" pad "$start" ;;
    hat)
      sx -n -r $RATE -c 1 "$o" synth "$len" whitenoise highpass 6500 \
        fade l 0.001 "$len" "$(calc "$len*0.95")" vol "$vol" pad "$start" ;;
    *) echo "make_sounds: unknown instrument $instr" >&2; exit 1 ;;
  esac
}

# Mixes mono WAVs without the 1/n scaling of sox -m.
mixdown() {
  local o=$1; shift
  local args=()
  for f in "$@"; do args+=(-v 1 "$f"); done
  if [ $# -eq 1 ]; then cp "$1" "$o"; else sx -m "${args[@]}" "$o"; fi
}

# A score is lines of "instrument note beat beats volume". Renders it as one
# mono WAV at the given tempo; tails run past the last beat.
render_score() {
  local o=$1 bpm=$2 dir
  dir=$(mktemp -d -p "$work")
  local i=0 files=()
  while read -r instr nt beat beats vol; do
    [ -z "${instr:-}" ] && continue
    case $instr in \#*) continue ;; esac
    local start len
    start=$(calc "$beat*60/$bpm")
    len=$(calc "$beats*60/$bpm")
    note "$dir/n$i.wav" "$instr" "$nt" "$start" "$len" "$vol"
    files+=("$dir/n$i.wav")
    i=$((i+1))
  done
  mixdown "$o" "${files[@]}"
}

# Makes a seamless loop of `beats` beats: the one-pass render is laid three
# times end to end, reverberated, and the middle copy kept, so the notes and
# reverb ringing over the loop point are those of the copy before.
#   music NAME BPM BEATS REVERB  (score on stdin)
music() {
  local name=$1 bpm=$2 beats=$3 reverb=$4
  local len one left right
  len=$(calc "$beats*60/$bpm")
  one=$work/$name.one.wav
  render_score "$one" "$bpm"
  # A touch of width: the same render, slightly delayed on the right.
  left=$work/$name.l.wav; right=$work/$name.r.wav
  sx "$one" "$left" pad 0 0.012
  sx "$one" "$right" pad 0.012 0
  sx -M "$left" "$right" "$work/$name.st.wav"
  sx "$work/$name.st.wav" "$work/$name.p1.wav" pad "$len"
  sx "$work/$name.st.wav" "$work/$name.p2.wav" pad "$(calc "$len*2")"
  sx -m -v 1 "$work/$name.st.wav" -v 1 "$work/$name.p1.wav" -v 1 "$work/$name.p2.wav" \
    "$work/$name.x3.wav"
  sx "$work/$name.x3.wav" "$work/$name.wet.wav" reverb "$reverb" 50 90 100 8 0
  sx "$work/$name.wet.wav" -C 3 "$out/$name.ogg" trim "$len" "$len" gain -n -1.5
  echo "music  $name.ogg  $(soxi -D "$out/$name.ogg")s"
}

# Normalises, cuts the silent tail and fades the last moment, to OGG.
#   finish IN NAME FADE
finish() {
  sx "$1" "$work/$2.trim.wav" gain -n -1 reverse silence 1 0.02 -66d reverse
  sx "$work/$2.trim.wav" -C 4 "$out/$2.ogg" fade 0 -0 "$3"
}

# An effect from a score, with a little room and a clean end.
#   effect NAME BPM REVERB  (score on stdin)
effect() {
  local name=$1 bpm=$2 reverb=$3
  render_score "$work/$name.dry.wav" "$bpm"
  sx "$work/$name.dry.wav" "$work/$name.wet.wav" reverb "$reverb" 50 60 100 0 0
  finish "$work/$name.wet.wav" "$name" 0.02
  echo "effect $name.ogg  $(soxi -D "$out/$name.ogg")s"
}

# A single sox synth line as an effect.
#   raw NAME  sox-synth-and-effects...
raw() {
  local name=$1; shift
  sx -n -r $RATE -c 1 "$work/$name.dry.wav" "$@"
  sx "$work/$name.dry.wav" -C 4 "$out/$name.ogg" gain -n -1 fade 0 -0 0.005
  echo "effect $name.ogg  $(soxi -D "$out/$name.ogg")s"
}

# A spoken call over a short sparkle of bells.
#   spoken NAME "text" PITCH SPEED  (bell score on stdin, 120 bpm)
spoken() {
  local name=$1 text=$2 pitch=$3 speed=$4
  espeak-ng -v en-us+f3 -p "$pitch" -s "$speed" -a 170 -w "$work/$name.raw.wav" "$text"
  sx "$work/$name.raw.wav" -r $RATE -c 1 "$work/$name.voice.wav" \
    highpass 110 equalizer 2800 1.2q +3 silence 1 0.01 -45d reverse silence 1 0.01 -45d reverse \
    gain -n -2 pad 0.03
  render_score "$work/$name.bells.wav" 120
  sx -m -v 1 "$work/$name.voice.wav" -v 0.35 "$work/$name.bells.wav" "$work/$name.mix.wav"
  sx "$work/$name.mix.wav" "$work/$name.wet.wav" reverb 22 50 70 100 0 0
  finish "$work/$name.wet.wav" "$name" 0.03
  echo "voice  $name.ogg  $(soxi -D "$out/$name.ogg")s"
}

# ---------------------------------------------------------------- effects

raw btnClick synth 0.07 sine 1900-760 sine 950-520 remix 1v0.45,2v0.55 highpass 180 \
  fade l 0.001 0.07 0.066

effect back 240 12 <<'S'
bell G5 0 0.5 0.7
bell D5 0.28 0.7 0.6
S

effect linkSucess 400 30 <<'S'
bell C6 0 2 0.55
bell E6 0.33 2 0.55
bell G6 0.66 2.2 0.55
pluck C5 0 2 0.35
S

raw linkFail synth 0.32 triangle 310-150 square 155-75 remix 1v0.7,2v0.3 lowpass 1100 \
  tremolo 22 35 fade q 0.005 0.32 0.2

effect changePos 480 18 <<'S'
pluck A4 0 1.2 0.5
pluck C5 0.5 1.2 0.5
pluck E5 1 1.2 0.5
pluck A5 1.5 1.6 0.55
S

effect star1 240 35 <<'S'
bell E6 0 2.4 0.7
bell B6 0.1 2 0.25
S
effect star2 240 35 <<'S'
bell G6 0 2.4 0.7
bell D7 0.1 2 0.25
S
effect star3 240 40 <<'S'
bell C7 0 2.8 0.7
bell G7 0.1 2.4 0.25
bell C6 0 2.8 0.35
S

effect Sucessed 300 45 <<'S'
lead C5 0 0.8 0.4
lead E5 1 0.8 0.4
lead G5 2 0.8 0.4
lead C6 3 5 0.45
pad C4 3 5 0.5
pad E4 3 5 0.4
pad G4 3 5 0.4
bell C6 3 4 0.4
bell E6 3.25 4 0.3
bell G6 3.5 4 0.3
bell C7 3.75 4 0.3
bass C3 3 5 0.5
S

raw leftTime synth 0.09 sine 1320-1180 sine 2640 remix 1v0.8,2v0.2 \
  fade l 0.001 0.09 0.085 highpass 300

effect addtime 300 25 <<'S'
pluck C5 0 1 0.45
pluck G5 0.5 1 0.45
pluck C6 1 1 0.45
bell E6 1.5 3 0.6
bell C7 1.6 2.5 0.25
S

effect addsign 480 40 <<'S'
bell E7 0 1.6 0.35
bell C7 0.5 1.6 0.35
bell G6 1 1.6 0.35
bell C7 1.5 1.6 0.35
bell E7 2 1.6 0.35
bell G7 2.5 2.6 0.4
S

raw dialog synth 0.1 sine 420-880 sine 210-440 remix 1v0.8,2v0.2 fade h 0.006 0.1 0.085

effect souyin 300 30 <<'S'
bell B5 0 0.5 0.55
lead B5 0 0.4 0.25
bell E6 0.45 4 0.65
lead E6 0.45 2.5 0.25
S

# ----------------------------------------------------------- spoken calls

spoken good "Good!" 55 150 <<'S'
bell E6 0 2 0.5
S
spoken great "Great!" 60 150 <<'S'
bell E6 0 2 0.5
bell G6 0.5 2 0.5
S
spoken perfect "Perfect!" 64 150 <<'S'
bell C6 0 2 0.5
bell E6 0.5 2 0.5
bell G6 1 2 0.5
S
spoken unbelievable "Unbelievable!" 68 155 <<'S'
bell C6 0 2 0.5
bell E6 0.5 2 0.5
bell G6 1 2 0.5
bell C7 1.5 2.5 0.5
S
spoken inconceivable "Inconceivable!" 72 155 <<'S'
bell C6 0 2 0.5
bell E6 0.5 2 0.5
bell G6 1 2 0.5
bell C7 1.5 2 0.5
bell E7 2 3 0.5
pad C5 0 4 0.3
S

# "Ready" ... "Go!": two spoken words a beat apart, a bell on the go.
espeak-ng -v en-us+f3 -p 58 -s 145 -a 170 -w "$work/ready.wav" "Ready"
espeak-ng -v en-us+f3 -p 72 -s 150 -a 190 -w "$work/go.wav" "Go!"
for w in ready go; do
  sx "$work/$w.wav" -r $RATE -c 1 "$work/$w.t.wav" highpass 110 equalizer 2800 1.2q +3 \
    silence 1 0.01 -45d reverse silence 1 0.01 -45d reverse gain -n -2
done
sx "$work/go.t.wav" "$work/go.p.wav" pad 0.85
render_score "$work/readygo.bells.wav" 120 <<'S'
bell G5 1.7 2 0.5
bell G6 1.7 2 0.3
bell D6 1.7 2 0.3
S
sx -m -v 1 "$work/ready.t.wav" -v 1 "$work/go.p.wav" -v 0.4 "$work/readygo.bells.wav" "$work/readygo.mix.wav"
sx "$work/readygo.mix.wav" "$work/readygo.wet.wav" reverb 22 50 70 100 0 0
finish "$work/readygo.wet.wav" readygo 0.03
echo "voice  readygo.ogg  $(soxi -D "$out/readygo.ogg")s"

# ------------------------------------------------------------------ music
# Each loop is 8 bars (4 for the short time-out sting): a pad on each chord,
# a bass, a plucked or belled arpeggio and a melody, the second half varying
# the first.

# chord_bars INSTR VOL BEATS_PER_BAR "C4 E4 G4" "A3 C4 E4" ...  -> a pad tone per chord note
chord_bars() {
  local instr=$1 vol=$2 per=$3; shift 3
  local bar=0
  for chord in "$@"; do
    for n in $chord; do echo "$instr $n $((bar*per)) $per $vol"; done
    bar=$((bar+1))
  done
}
# arp INSTR VOL BEATS_PER_BAR STEP LEN "C5 E5 G5 E5" ...  -> the notes of each bar's pattern in turn
arp() {
  local instr=$1 vol=$2 per=$3 step=$4 len=$5; shift 5
  local bar=0
  for pattern in "$@"; do
    local notes=($pattern) k=0 b
    b=$(calc "$bar*$per")
    while awk "BEGIN{exit !($k*$step < $per)}"; do
      echo "$instr ${notes[$((k % ${#notes[@]}))]} $(calc "$b+$k*$step") $len $vol"
      k=$((k+1))
    done
    bar=$((bar+1))
  done
}
# line INSTR VOL "note:beat:beats" ...  -> a free melody
line() {
  local instr=$1 vol=$2; shift 2
  for ev in "$@"; do
    IFS=: read -r n b l <<<"$ev"
    echo "$instr $n $b $l $vol"
  done
}
# beat_pulse BARS PER  -> a soft kick on each bar's 1 and 3, hats on the off-beats
beat_pulse() {
  local bars=$1 per=$2 vk=$3 vh=$4
  for ((bar=0; bar<bars; bar++)); do
    for ((q=0; q<per; q++)); do
      local b=$((bar*per+q))
      if (( q % 2 == 0 )); then echo "kick C2 $b 0.5 $vk"; fi
      echo "hat C2 $(calc "$b+0.5") 0.12 $vh"
    done
  done
}

# theme1, DARK LAND: A minor, slow and mysterious; the second half adds a
# plucked tune over the bells.
{
  chord_bars pad 0.3 4 "A3 C4 E4" "F3 A3 C4" "C4 E4 G4" "G3 B3 D4" "A3 C4 E4" "F3 A3 C4" "C4 E4 G4" "E3 G#3 B3"
  chord_bars bass 0.45 4 "A2" "F2" "C3" "G2" "A2" "F2" "C3" "E2"
  arp bell 0.16 4 0.5 1.6 "A5 E5 C5 E5" "A5 F5 C5 F5" "G5 E5 C5 E5" "G5 D5 B4 D5" \
    "C6 A5 E5 A5" "C6 A5 F5 A5" "G5 E5 C5 E5" "B5 G#5 E5 G#5"
  line pluck 0.28 "E5:16:1.5" "C5:17.5:0.5" "A4:18:2" "F5:20:1.5" "E5:21.5:0.5" "C5:22:2" \
    "G5:24:1.5" "E5:25.5:0.5" "C5:26:2" "B4:28:1" "D5:29:1" "E5:30:2"
} | music theme1 76 32 60

# theme2, MAGIC LAND: D minor with a lifted fourth chord, twinkling bells.
{
  chord_bars pad 0.28 4 "D4 F4 A4" "G3 B3 D4" "Bb3 D4 F4" "C4 E4 G4" "D4 F4 A4" "G3 B3 D4" "Bb3 D4 F4" "A3 C#4 E4"
  chord_bars bass 0.4 4 "D3" "G2" "Bb2" "C3" "D3" "G2" "Bb2" "A2"
  arp bell 0.14 4 0.25 1.2 "D6 A5 F5 A5" "D6 B5 G5 B5" "F6 D6 Bb5 D6" "E6 C6 G5 C6" \
    "A6 F6 D6 F6" "G6 D6 B5 D6" "F6 D6 Bb5 D6" "E6 C#6 A5 C#6"
  line pluck 0.3 "A5:0:1.5" "F5:1.5:0.5" "G5:2:2" "B5:4:1.5" "A5:5.5:0.5" "G5:6:2" \
    "F5:8:1.5" "A5:9.5:0.5" "D6:10:2" "C6:12:1" "Bb5:13:1" "G5:14:2" \
    "D6:16:1" "C6:17:1" "A5:18:2" "B5:20:1" "D6:21:1" "G5:22:2" \
    "Bb5:24:1" "A5:25:1" "F5:26:2" "E5:28:1" "G5:29:1" "A5:30:2"
} | music theme2 88 32 55

# theme3, MAGMA LAND: E minor, driving bass and a steady pulse; a lead
# answers in the second half.
{
  chord_bars pad 0.22 4 "E4 G4 B4" "C4 E4 G4" "D4 F#4 A4" "B3 D#4 F#4" "E4 G4 B4" "C4 E4 G4" "A3 C4 E4" "B3 D#4 F#4"
  arp bass 0.45 4 0.5 0.45 "E2 E3 E2 E3" "C2 C3 C2 C3" "D2 D3 D2 D3" "B1 B2 B1 B2" \
    "E2 E3 E2 E3" "C2 C3 C2 C3" "A1 A2 A1 A2" "B1 B2 B1 B2"
  arp pluck 0.22 4 0.5 0.9 "E5 G5 B5 G5" "E5 G5 C6 G5" "D5 F#5 A5 F#5" "D#5 F#5 B5 F#5" \
    "B5 G5 E5 G5" "C6 G5 E5 G5" "C6 A5 E5 A5" "B5 F#5 D#5 F#5"
  line lead 0.2 "B5:16:1.5" "A5:17.5:0.5" "G5:18:1" "E5:19:1" "G5:20:1.5" "A5:21.5:0.5" "B5:22:2" \
    "C6:24:1.5" "B5:25.5:0.5" "A5:26:1" "E5:27:1" "F#5:28:2" "D#5:30:2"
  beat_pulse 8 4 0.35 0.06
} | music theme3 112 32 35

# theme4, SWEET LAND: C major, bouncy plucks.
{
  chord_bars pad 0.22 4 "C4 E4 G4" "A3 C4 E4" "F3 A3 C4" "G3 B3 D4" "C4 E4 G4" "E3 G#3 B3" "F3 A3 C4" "G3 B3 D4"
  arp bass 0.4 4 1 0.9 "C3 G2" "A2 E2" "F2 C3" "G2 D3" "C3 G2" "E2 B2" "F2 C3" "G2 G2"
  arp pluck 0.24 4 0.5 0.7 "C5 E5 G5 E5" "A4 C5 E5 C5" "F4 A4 C5 A4" "G4 B4 D5 B4" \
    "C5 G5 E5 G5" "B4 E5 G#5 E5" "A4 F5 C5 F5" "B4 G5 D5 G5"
  line bell 0.3 "E6:0:1" "G6:1:1" "E6:2:1.5" "C6:4:1" "E6:5:1" "A5:6:1.5" \
    "F6:8:1" "E6:9:1" "C6:10:1.5" "D6:12:1" "B5:13:1" "G5:14:1.5" \
    "G6:16:1" "E6:17:1" "C6:18:1.5" "B5:20:1" "G#5:21:1" "E6:22:1.5" \
    "A6:24:1" "F6:25:1" "C6:26:1.5" "D6:28:1" "B5:29:1" "C6:30:2"
} | music theme4 108 32 40

# theme5, RAINBOW LAND: F major, dreamy and wide.
{
  chord_bars pad 0.3 4 "F3 A3 C4 E4" "D3 F3 A3 C4" "Bb3 D4 F4 A4" "C4 E4 G4 Bb4" \
    "F3 A3 C4 E4" "A3 C4 E4 G4" "Bb3 D4 F4 A4" "C4 E4 G4 Bb4"
  chord_bars bass 0.4 4 "F2" "D2" "Bb2" "C3" "F2" "A2" "Bb2" "C3"
  arp bell 0.14 4 0.333333 1.6 "F5 A5 C6 E6 C6 A5" "D5 F5 A5 C6 A5 F5" "Bb5 D6 F6 A6 F6 D6" "C6 E6 G6 Bb6 G6 E6" \
    "F5 C6 A5 E6 A5 C6" "A5 E6 C6 G6 C6 E6" "Bb5 F6 D6 A6 D6 F6" "C6 G6 E6 Bb6 E6 G6"
  line pluck 0.24 "C6:16:2" "A5:18:2" "E6:20:2" "C6:22:2" "D6:24:2" "F6:26:2" "E6:28:3" "C6:31:1"
} | music theme5 72 32 70

# wordMap: G major, a gentle walk across the map.
{
  chord_bars pad 0.24 4 "G3 B3 D4" "E3 G3 B3" "C4 E4 G4" "D4 F#4 A4" "G3 B3 D4" "B3 D4 F#4" "C4 E4 G4" "D4 F#4 A4"
  arp bass 0.4 4 1 0.9 "G2 D3" "E2 B2" "C3 G2" "D3 A2" "G2 D3" "B2 F#2" "C3 G2" "D3 D3"
  arp pluck 0.2 4 1 1.4 "B4 D5 G5 D5" "G4 B4 E5 B4" "G4 C5 E5 C5" "F#4 A4 D5 A4" \
    "D5 G5 B5 G5" "D5 F#5 B5 F#5" "E5 G5 C6 G5" "F#5 A5 D6 A5"
  line bell 0.26 "D6:0:2" "B5:2:2" "E6:4:2" "D6:6:1" "B5:7:1" "C6:8:2" "E6:10:2" "D6:12:3" "A5:15:1" \
    "G6:16:2" "D6:18:2" "F#6:20:2" "D6:22:2" "E6:24:1" "G6:25:1" "E6:26:2" "D6:28:3" "F#5:31:1"
} | music wordMap 96 32 45

# Gaming: D minor, light and steady so it sits under thinking.
{
  chord_bars pad 0.2 4 "D4 F4 A4" "Bb3 D4 F4" "F3 A3 C4" "C4 E4 G4" "D4 F4 A4" "Bb3 D4 F4" "G3 Bb3 D4" "A3 C#4 E4"
  chord_bars bass 0.38 4 "D3" "Bb2" "F2" "C3" "D3" "Bb2" "G2" "A2"
  arp pluck 0.18 4 0.5 0.8 "D5 A5 F5 A5" "D5 Bb5 F5 Bb5" "C5 A5 F5 A5" "C5 G5 E5 G5" \
    "F5 D6 A5 D6" "F5 D6 Bb5 D6" "D5 Bb5 G5 Bb5" "E5 C#6 A5 C#6"
  line bell 0.16 "A6:16:3" "F6:20:3" "G6:24:3" "E6:28:3"
  beat_pulse 8 4 0.22 0.035
} | music Gaming 100 32 40

# failed: A minor, slow and sorry.
{
  chord_bars pad 0.32 4 "A3 C4 E4" "D4 F4 A4" "F3 A3 C4" "E3 G#3 B3"
  chord_bars bass 0.4 4 "A2" "D2" "F2" "E2"
  line lead 0.22 "E5:0:2" "C5:2:2" "D5:4:1.5" "F5:5.5:0.5" "E5:6:2" "C5:8:2" "A4:10:2" "B4:12:3" "G#4:15:1"
} | music failed 66 16 60

# WheelDialy: D major, quick and cheerful for the spin.
{
  chord_bars pad 0.2 4 "D4 F#4 A4" "B3 D4 F#4" "G3 B3 D4" "A3 C#4 E4" "D4 F#4 A4" "B3 D4 F#4" "G3 B3 D4" "A3 C#4 E4"
  arp bass 0.4 4 0.5 0.45 "D3 A2" "B2 F#2" "G2 D3" "A2 E2" "D3 A2" "B2 F#2" "G2 D3" "A2 A2"
  arp bell 0.15 4 0.25 0.9 "D6 F#6 A6 F#6" "B5 D6 F#6 D6" "G5 B5 D6 B5" "A5 C#6 E6 C#6" \
    "A6 F#6 D6 F#6" "F#6 D6 B5 D6" "D6 B5 G5 B5" "E6 C#6 A5 C#6"
  line pluck 0.26 "F#5:16:1" "A5:17:1" "D6:18:2" "D6:20:1" "F#5:21:1" "B5:22:2" \
    "G5:24:1" "B5:25:1" "D6:26:2" "C#6:28:1" "E6:29:1" "A5:30:2"
  beat_pulse 8 4 0.3 0.05
} | music WheelDialy 128 32 35

# shop: jazzy sevenths, easy shopping.
{
  chord_bars pad 0.24 4 "C4 E4 G4 B4" "A3 C4 E4 G4" "D4 F4 A4 C5" "G3 B3 D4 F4" \
    "E4 G4 B4 D5" "A3 C4 E4 G4" "D4 F4 A4 C5" "G3 B3 D4 F4"
  arp bass 0.4 4 1 0.9 "C3 G2 A2 B2" "A2 E2 G2 A2" "D3 A2 C3 D3" "G2 D3 F2 G2" \
    "E2 B2 D3 E3" "A2 E2 G2 A2" "D3 A2 C3 D3" "G2 D3 B2 G2"
  arp pluck 0.2 4 1.5 1.2 "G5 E5 B5" "E5 C5 G5" "F5 A5 C6" "D5 B4 F5" "B5 G5 D6" "E5 C5 G5" "F5 A5 C6" "D5 B4 F5"
  line bell 0.24 "E6:0.5:1" "G6:2:2" "C6:4.5:1" "E6:6:2" "A6:8.5:1" "F6:10:2" "D6:12.5:1" "B5:14:2" \
    "D6:16.5:1" "B6:18:2" "C6:20.5:1" "G6:22:2" "A6:24.5:1" "C7:26:2" "B6:28.5:1" "G6:30:2"
} | music shop 100 32 40

echo "make_sounds: done, $(du -sh "$out" | cut -f1) in $out"
