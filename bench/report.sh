#!/bin/sh
# Usage: report.sh BUILD — the one performance report: the benchmarks of BUILD/zog_bench, then
# whole-program figures of BUILD/zog (headless frames per second, start-up, peak memory and,
# under a virtual X server, the window's share of a core).
set -e
BUILD=$(readlink -f "$1")
ZOG=$BUILD/zog
DEMOS=$(readlink -f "$(dirname "$0")/../data/demos")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

echo "zog $("$ZOG" --version | cut -d' ' -f2) on $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'),"\
     "$(nproc) cores, $(uname -sr)"
echo
"$BUILD/zog_bench" --benchmark_filter='GameFrame/level:2/players:2|ScanOut|Opl2|SequencerTickNineVoice|HeadlessFrames|Snapshot|Rewind|StateImage|StateFile|PartTry' \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '^(BM_|-|Benchmark)' | grep -Ev '_(mean|stddev|cv) '
echo

now() { date +%s.%N; }
# A game started at a level (--warp): its opening scene and its level intro
# cut short, so that the frames counted are frames of play (374 frames in).
into_level='wait 100\ntap SPACE\nwait 196\ntap SPACE\n'
# Frames per second of N frames of play with these options, the craft at rest.
fps() {
    n=$1; shift
    printf "${into_level}wait %d\n" "$n" > fps.txt
    t0=$(now)
    "$ZOG" --headless --script fps.txt "$@" > /dev/null
    t1=$(now)
    echo "$n $t0 $t1" | awk '{printf "%.0f", ($1 + 374) / ($3 - $2)}'
}
# Frames per second of the two-player levels played to their ends by their
# finishing demos, one after the other on one core.
played() {
    frames=$(cat "$DEMOS"/2p-*.demo | awk '/^# result frames/ {s += $4} END {print s}')
    t0=$(now)
    "$BUILD/zog-solve" --threads 1 --check "$DEMOS"/2p-*.demo > /dev/null
    t1=$(now)
    echo "$frames $t0 $t1" | awk '{printf "%.0f frames/s (%d frames)", $1 / ($3 - $2), $1}'
}
echo "headless, level 1 alone, craft at rest:         $(fps 20000 --warp 1) frames/s"
echo "headless, two players on level 3, at rest:      $(fps 20000 --players 2 --warp 3) frames/s"
echo "headless, two players playing every level:      $(played)"

printf 'wait 1\n' > one.txt
best=""
for i in 1 2 3 4 5; do
    t0=$(now)
    "$ZOG" --headless --script one.txt > /dev/null
    t1=$(now)
    ms=$(echo "$t0 $t1" | awk '{printf "%.1f", ($2 - $1) * 1000}')
    best=$(echo "$ms $best" | awk '{print ($2 == "" || $1 < $2) ? $1 : $2}')
done
echo "start to the first frame, headless (best of 5): $best ms"
rss=$( { /usr/bin/time -f %M "$ZOG" --headless --script fps.txt --players 2 --warp 3 > /dev/null; } 2>&1 )
echo "peak resident memory, headless busy level:      $((rss / 1024)) MB"

# The leaderboard: runs sent over loopback by 32 clients at once, each replayed before it is stored.
if [ -x "$BUILD/zog-board-load" ]; then
    "$BUILD/zog-board-load"
    "$BUILD/zog-board-load" --postgres
fi

if ! command -v Xvfb > /dev/null; then
    echo "window: no virtual X server (Xvfb) here, not measured"
    exit 0
fi
version=$("$ZOG" --version | cut -d' ' -f2)
# 13 s of input at PC time: the still screen is the game paused with P; play steers the craft.
printf 'zog-demo 1\nversion %s\nseed 0\n1193182 down P\n1250000 up P\nend 15513000\n' "$version" > still.dem
{
    printf 'zog-demo 1\nversion %s\nseed 0\n' "$version"
    t=600000
    for key in UP RIGHT UP LEFT UP RIGHT UP LEFT UP RIGHT UP LEFT; do
        printf '%d down %s\n%d up %s\n' $t $key $((t + 800000)) $key
        t=$((t + 1000000))
    done
    printf 'end 15513000\n'
} > play.dem
display=:$((90 + $$ % 9))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
sleep 1
tick=$(getconf CLK_TCK)
# Share of a core over 10 s after 2 s of start-up, at the default scale on a 1920x1080 desktop.
window() {
    DISPLAY=$display SDL_AUDIODRIVER=dummy "$ZOG" --play "$1" > /dev/null 2>&1 &
    pid=$!
    sleep 2
    a=$(awk '{print $14 + $15}' /proc/$pid/stat)
    sleep 10
    b=$(awk '{print $14 + $15}' /proc/$pid/stat)
    kb=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
    kill -9 $pid
    wait $pid 2> /dev/null || true
    echo "$a $b $tick $kb" | awk '{printf "%.1f %% of a core, peak resident memory %d MB", 100 * ($2 - $1) / $3 / 10, $4 / 1024}'
}
echo "window under Xvfb, still (paused) screen:        $(window still.dem)"
echo "window under Xvfb, play:                         $(window play.dem)"
kill $xvfb
