#!/usr/bin/env bash
# Fails, listing the files, when a C++ source differs from what the repo's clang-format makes of
# it. `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "Not formatted as .clang-format says (clang-format -i FILE mends it):"
  echo "$bad"
  exit 1
fi
