#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/: libFuzzer, Clang, address and undefined-behaviour sanitizers)
# in build-fuzz/ and runs each for SECONDS (default 30) on its seed corpus (fuzz/corpus/NAME/)
# and on what earlier runs found (build-fuzz/corpus/NAME/). A crash, leak, undefined behaviour or
# hang fails the run and leaves its reproducer in build-fuzz/crashes/NAME/, which
# `build-fuzz/fuzz_NAME FILE` runs again.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: tools/fuzz.sh [SECONDS]   (whole seconds a target, above 0)" >&2
  exit 2
fi
targets=(scene_loader settings playtest_script)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSHOPKEEP_FUZZ=ON -DSHOPKEEP_WERROR=ON >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"

failed=0
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/crashes/$t"
  log="build-fuzz/fuzz_$t.log"
  started="build-fuzz/.fuzz_$t.started"
  touch "$started"  # reproducers newer than this are this run's
  # The game's own log lines (stdout and stderr) are closed; the sanitizers' reports are not.
  if "build-fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=16384 -timeout=60 -close_fd_mask=3 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$t/" \
    "build-fuzz/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$t: $runs runs in $seconds s, nothing found"
  else
    failed=1
    tail -n 60 "$log"
    echo "fuzz_$t: FAILED (whole log: $log); reproducer, run with build-fuzz/fuzz_$t FILE:"
    find "build-fuzz/crashes/$t" -type f -newer "$started" -printf '  %p\n'
  fi
done
exit $failed
