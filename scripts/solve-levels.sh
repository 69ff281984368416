#!/bin/sh
# Solves every level of both orders with zog-solve and writes the finishing
# demos to data/demos/ (or OUT): the one-player order at medium and hard,
# the two-player order at medium, and at easy the levels the human pilot
# finishes. The human pilot tries each level first (HUMAN_TRIES flights a
# part, three goes at a part); where it does not finish, the autopilot's
# search does. THREADS threads a level.
# Usage: scripts/solve-levels.sh [BUILD] [TRIES]
set -e
BUILD=${1:-build}
TRIES=${2:-48}
ROOT=$(dirname "$0")/..
OUT=${OUT:-$ROOT/data/demos}
mkdir -p "$OUT"
rm -f "$OUT"/*.demo
order() {
    awk -v want="order $1" '/^#/ || NF == 0 { next } /^order / { on = ($0 == want); next } on { print $1 }' \
        "$ROOT/data/levels/orders.txt"
}
solve() {
    "$BUILD/zog-solve" --level $n --players $mode --difficulty $d --threads "${THREADS:-4}" \
        --out "$file" "$@"
}
status=0
for mode in 1 2; do
    n=0
    for name in $(order $mode); do
        n=$((n + 1))
        if [ $mode = 1 ]; then difficulties="0 1 2"; else difficulties="1"; fi
        for d in $difficulties; do
            case $d in 0) dn=easy ;; 1) dn=medium ;; 2) dn=hard ;; esac
            file=$(printf '%s/%dp-%02d-%s-%s.demo' "$OUT" $mode $n "$name" $dn)
            if solve --human --tries "${HUMAN_TRIES:-8}"; then continue; fi
            [ $d = 0 ] || solve --tries "$TRIES" || status=1
        done
    done
done
exit $status
