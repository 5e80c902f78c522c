#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (under a virtual display for the
# rendering tests) and checks every asset.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset default
cmake --build --preset default
build/shopkeep --check-assets
xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset default -j "$(nproc)"
