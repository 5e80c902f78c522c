#!/usr/bin/env bash
# Fails, listing the offending lines, when a game folder includes the engine's inside (engine/)
# instead of its API (engine_interface/), or when the engine includes the game or the app.
set -euo pipefail
cd "$(dirname "$0")/.."

engine_folders="engine engine_interface"
game_folders=$(ls -d */ | tr -d / | grep -vxE 'engine|engine_interface|app|tests|fuzz|bench|tools|assets|docs|cmake|build.*')
game_pattern=$(echo $game_folders app | tr ' ' '|')

bad=$( {
  grep -rnE '^\s*#\s*include\s*"engine/' $game_folders --include='*.h' --include='*.cpp' || true
  grep -rnE "^\s*#\s*include\s*\"($game_pattern)/" $engine_folders --include='*.h' --include='*.cpp' || true
} )
if [ -n "$bad" ]; then
  echo "Includes across the layers (game code includes engine_interface/ only; the engine no game):"
  echo "$bad"
  exit 1
fi
