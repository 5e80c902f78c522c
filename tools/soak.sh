#!/usr/bin/env bash
# tools/soak.sh [GAME_HOURS] [SEED]: plays the gameplay scene for GAME_HOURS of game time
# (default 1), headless, on a fresh store, with a scripted player trading at the counter, and
# prints the figures: deals, arrivals at every place of both lines, resident memory from the
# start to the end, the median and the longest frame. Fails when a place is never used, a
# customer stands still, a deal goes wrong, the store disagrees with the deals, or the game
# logs an error. Builds the run first, in build/ (or $SHOPKEEP_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
hours=${1:-1}
seed=${2:-1}
if ! [[ "$hours" =~ ^[0-9]+([.][0-9]+)?$ && "$seed" =~ ^[0-9]+$ ]] || [ "$hours" = 0 ]; then
  echo "usage: tools/soak.sh [GAME_HOURS] [SEED]  (hours above 0, default 1; seed default 1)" >&2
  exit 2
fi
build=${SHOPKEEP_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake --preset default >/dev/null
cmake --build "$build" --target trading_run >/dev/null
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
echo "soak: $hours hour(s) of game time, seed $seed"
"$build/trading_run" "$folder" "$(awk -v h="$hours" 'BEGIN { print h * 3600 }')" "$seed"
