#!/usr/bin/env bash
# Installs what is missing, checks formatting and the layers' includes, builds with warnings as
# errors, and runs every test (under a virtual display for the rendering tests) and checks every
# asset.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/check_format.sh
bash tools/check_includes.sh
cmake --preset default -DSHOPKEEP_WERROR=ON
cmake --build --preset default
build/shopkeep --check-assets
xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset default -j "$(nproc)"
