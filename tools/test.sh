#!/usr/bin/env bash
# Installs what is missing, checks formatting and the layers' includes, builds with warnings as
# errors, checks every asset, runs each fuzz target for 30 s, and runs every test (under a virtual
# display for the rendering tests).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/check_format.sh
bash tools/check_includes.sh
cmake --preset default -DSHOPKEEP_WERROR=ON
cmake --build --preset default
build/shopkeep --check-assets
# Before the tests, so that the run ends on their summary.
bash tools/fuzz.sh 30
xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset default -j "$(nproc)"
