#!/bin/sh
# Makes the game's sound clips with sox (Debian package "sox"): small mono 16-bit 22050 Hz WAV files.
# Run from anywhere; the clips are written beside this script. -R keeps the noise the same on every run.
set -eu
cd "$(dirname "$0")"
S="sox -R -D -n -r 22050 -c 1 -b 16"

# A gun shot: a short burst of white noise that dies away.
$S shot.wav synth 0.15 whitenoise lowpass 6000 fade q 0 0.15 0.13 vol 0.7
# A blast: low rumbling noise, a fast attack and a longer tail.
$S blast.wav synth 0.6 brownnoise lowpass 900 fade q 0.01 0.6 0.5 vol 0.9
# A button click: a few milliseconds of a bright square wave.
$S click.wav synth 0.04 square 1400 fade q 0 0.04 0.03 vol 0.35
# A 4-second music loop: a plucked minor arpeggio, two bars of eight notes.
notes="A3 C4 E4 A4 G3 B3 D4 G4 F3 A3 C4 F4 E3 G3 B3 E4"
parts=""
i=0
for n in $notes; do
    $S note$i.wav synth 0.25 pluck "$n" fade q 0 0.25 0.2 vol 0.5
    parts="$parts note$i.wav"
    i=$((i + 1))
done
# shellcheck disable=SC2086
sox -D $parts music-loop.wav
rm -f $parts
ls -l shot.wav blast.wav click.wav music-loop.wav
