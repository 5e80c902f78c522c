#!/usr/bin/env bash
# The game for the browser: installs what is missing (Debian's emscripten and the headers the
# build takes), builds the libraries once into the user's cache folder (tools/web_libs.sh),
# builds build-web/ with the `web` preset and writes the page to build-web/site/.
#   bash tools/web.sh            build; serve with: python3 -m http.server -d build-web/site 8000
#   bash tools/web.sh --test     build, then play the page in headless Chromium (tests/browser/)
#   bash tools/web.sh --test --screenshots DIR   ... and keep the test's screenshots in DIR
set -euo pipefail
cd "$(dirname "$0")/.."
test=false
test_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --test) test=true ;;
    --screenshots) test_args+=(--screenshots "$(realpath "$2")"); shift ;;
    *) echo "tools/web.sh: unknown argument '$1' (--test, --screenshots DIR)" >&2; exit 2 ;;
  esac
  shift
done
jobs=4  # other builds share the machine

packages=(emscripten cmake ninja-build dpkg-dev tcl xz-utils fonts-dejavu-core
          libfmt-dev libglm-dev nlohmann-json3-dev libstb-dev)
$test && packages+=(chromium)
# Another Node.js (one on PATH before Debian's) is used as it is; Debian's comes only when none is.
command -v node > /dev/null || packages+=(nodejs)
command -v npm > /dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
# Debian's emscripten finds its JavaScript modules (acorn and others) there, also when another
# node comes first on PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

SHOPKEEP_WEB_LIBS=$(bash tools/web_libs.sh)
export SHOPKEEP_WEB_LIBS
cmake --preset web
cmake --build --preset web -j "$jobs"

site=build-web/site
for f in index.html shopkeep.js shopkeep.wasm shopkeep.data; do
  [ -s "$site/$f" ] || { echo "tools/web.sh: $site/$f was not made" >&2; exit 1; }
done
# What a player downloads, as a server that compresses would send it.
size() { gzip -9 -c "$1" | wc -c; }
echo "site: $site (wasm $(size "$site/shopkeep.wasm") B, data $(size "$site/shopkeep.data") B," \
     "js $(size "$site/shopkeep.js") B, compressed with gzip -9)"

$test || exit 0
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error)
node tests/browser/play_test.mjs "$site" "${test_args[@]}"
