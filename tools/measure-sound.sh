#!/bin/sh
# Listens to the game by numbers: records what a player hears on levels 1 to 3
# and on a notes level (the 26th, after 25 levels played), and measures each
# recording with a real loudness meter (ffmpeg's EBU R128 filter: integrated
# loudness, loudness range, true peak) and the game's own spectral figures;
# then every cue and music loop as made. With --spectrogram F.png it also
# draws the spectrogram of a paying moment (sox): the last seconds of paying
# for level 1 and its till's bell.
# Usage: tools/measure-sound.sh [--spectrogram F.png] [build-dir] [out-dir]
# Phones want about -16 LUFS integrated (-18 to -14) and at most -1 dBTP.
set -eu
cd "$(dirname "$0")/.."
picture=""
if [ "${1:-}" = "--spectrogram" ]; then picture="$2"; shift 2; fi
build="${1:-build}"
game="$build/cashier"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
for tool in ffmpeg sox; do
    command -v "$tool" >/dev/null || { echo "measure-sound: $tool is missing (tools/packages.txt)" >&2; exit 1; }
done

# loudness F.wav: integrated loudness, range and true peak, as ffmpeg's meter gives them.
loudness() {
    ffmpeg -hide_banner -nostats -i "$1" -af ebur128=peak=true -f null - 2>&1 |
        sed -n '/Summary:/,$p' |
        awk '/I:/ {i=$2} /LRA:/ {r=$2} /Peak:/ {p=$2} END {printf "%s LUFS integrated, %s LU range, %s dBTP true peak\n", i, r, p}'
}

rm -rf "$out/three" "$out/notes"
mkdir -p "$out/three" "$out/notes"
"$game" --data-dir "$out/three" --seed 1 autoplay --levels 3 \
    --audio-out "$out/three.wav" --cues-out "$out/three.csv" >/dev/null 2>&1
"$game" --data-dir "$out/notes" --seed 1 autoplay --levels 25 >/dev/null 2>&1
"$game" --data-dir "$out/notes" --seed 1 autoplay --levels 1 \
    --audio-out "$out/notes.wav" --cues-out "$out/notes.csv" >/dev/null 2>&1
"$game" sounds --out "$out/cues" >/dev/null

for take in three notes; do
    echo "$take.wav: $(loudness "$out/$take.wav")"
    slaps=$(grep -c ',paper-' "$out/$take.csv" || true)
    coins=$(grep -c ',coin-' "$out/$take.csv" || true)
    echo "  $coins coin landings, $slaps note landings heard"
done
"$game" sounds --measure "$out/three.wav" "$out/notes.wav" "$out"/cues/*.wav
echo "files in $out"

if [ -n "$picture" ]; then
    # Level 1's till's bell: 3 s of paying before it, 2 s of it ringing.
    bell=$(awk -F, '$2 == "bell" {print $1; exit}' "$out/three.csv")
    from=$(awk -v t="$bell" 'BEGIN {print (t > 3 ? t - 3 : 0)}')
    sox "$out/three.wav" -n trim "$from" 5 rate 24k \
        spectrogram -x 960 -y 360 -z 90 -t "Paying for level 1, then the till's bell" -o "$picture"
    echo "$picture"
fi
