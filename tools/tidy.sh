#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the engine, the game and the app, on the
# compile commands of build/; exits non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/compile_commands.json ] || cmake --preset default >/dev/null
git ls-files 'engine/*.cpp' 'game_common/*.cpp' 'level_play/*.cpp' 'shop_trading/*.cpp' \
    'app_flow/*.cpp' 'ads_analytics/*.cpp' 'story/*.cpp' 'characters/*.cpp' 'world_aids/*.cpp' \
    'app/*.cpp' |
  xargs -P "$(nproc)" -n 4 clang-tidy -p build --quiet 2>/dev/null
