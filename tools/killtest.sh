#!/usr/bin/env bash
# tools/killtest.sh [KILLS]: kills a trading run KILLS times (default 50) with SIGKILL, each at a
# random moment up to 3 s into its trading, every run going on from the store the last one left.
# After each kill, a copy of the store as the kill left it is checked: SQLite's integrity check,
# and the coins and the stock against the books the run stores with every deal (coins = the
# first start's 2000 + the coins booked; the stock of all items = the units booked), and every row
# the run's open ledger showed before the kill, as shown. Prints how many held; fails unless all
# did, or when the store was ever moved aside. Builds the run first,
# in build/ (or $SHOPKEEP_BUILD_DIR). Needs the sqlite3 program.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-50}
if ! [[ "$kills" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: tools/killtest.sh [KILLS]  (default 50)" >&2
  exit 2
fi
command -v sqlite3 >/dev/null || { echo "killtest: needs the sqlite3 program" >&2; exit 2; }
build=${SHOPKEEP_BUILD_DIR:-build}
[ -f "$build/build.ninja" ] || cmake --preset default >/dev/null
cmake --build "$build" --target trading_run >/dev/null

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
store="$folder/store"
check="$folder/check"
mkdir -p "$store" "$check"
# first start granted? | coins - 2000 - coins booked | stock - units booked: "1|0|0" holds, and so
# does "0|0|0" for a store killed before its first frame was stored.
books="SELECT coalesce((SELECT value FROM prefs WHERE key = 'StartingCoin'), 0),
  coalesce((SELECT value FROM prefs WHERE key = 'TotalCoins'), 0)
    - 2000 * coalesce((SELECT value FROM prefs WHERE key = 'StartingCoin'), 0)
    - coalesce((SELECT value FROM prefs WHERE key = 'Books.Coins'), 0),
  coalesce((SELECT sum(value) FROM prefs WHERE key LIKE 'quantity%'), 0)
    - coalesce((SELECT value FROM prefs WHERE key = 'Books.Stock'), 0);"

# Each row the ledger showed: "shown ID SIDE ITEM $PRICE $CATALOGUE", tab-separated, as one
# SELECT that finds it in the store's ledger (1) or not (0).
shown_sql='BEGIN { FS = "\t" } $1 == "shown" {
  side = ($3 == "Seller") ? 1 : 0; item = $4; gsub("\x27", "\x27\x27", item)
  printf "SELECT count(*) FROM ledger WHERE id = %d AND side = %d AND item = \x27%s\x27 AND price = %d AND catalogue_price = %d;\n", $2, side, item, substr($5, 2), substr($6, 2) }'

sound=0 agreed=0 errors=0 rows_shown=0 rows_kept=0
for ((i = 1; i <= kills; i++)); do
  "$build/trading_run" "$store" 0 "$i" >"$folder/out" 2>"$folder/err" &
  pid=$!
  for ((wait = 0; wait < 600; wait++)); do
    grep -q '^trading' "$folder/out" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  delay=$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", r / 32768 * 3 }')
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  grep -q '^\[error\]' "$folder/err" && errors=$((errors + 1)) && sed -n 's/^/  /p' "$folder/err" | head -5

  rm -f "$check"/*
  cp "$store"/prefs.sqlite3* "$check"/ 2>/dev/null || true
  integrity=none books_found=none
  if [ -f "$check/prefs.sqlite3" ]; then
    integrity=$(sqlite3 "$check/prefs.sqlite3" 'PRAGMA integrity_check' 2>&1 | head -1)
    books_found=$(sqlite3 "$check/prefs.sqlite3" "$books" 2>&1 | head -1)
  fi
  shown=0 kept=0
  if [ -f "$check/prefs.sqlite3" ]; then
    shown=$(grep -c '^shown' "$folder/out" || true)
    if [ "$shown" -gt 0 ]; then
      kept=$(awk "$shown_sql" "$folder/out" | sqlite3 "$check/prefs.sqlite3" 2>&1 | grep -c '^1$' || true)
    fi
  fi
  rows_shown=$((rows_shown + shown)) rows_kept=$((rows_kept + kept))
  [ "$integrity" = ok ] && sound=$((sound + 1))
  [[ "$books_found" = "1|0|0" || "$books_found" = "0|0|0" ]] && agreed=$((agreed + 1))
  coins=$(sqlite3 "$check/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'TotalCoins'" 2>/dev/null || true)
  echo "kill $i after ${delay} s of trading: integrity $integrity, books $books_found, coins ${coins:-none}, ledger rows shown $shown, kept $kept"
done
aside=$(find "$store" -name '*damaged*' | wc -l)
echo "kills: $kills; integrity held: $sound; coins and stock agreed with the books: $agreed;" \
  "ledger rows shown: $rows_shown, kept: $rows_kept; runs with an error logged: $errors;" \
  "stores moved aside: $aside"
[ "$sound" = "$kills" ] && [ "$agreed" = "$kills" ] && [ "$rows_kept" = "$rows_shown" ] &&
  [ "$errors" = 0 ] && [ "$aside" = 0 ]
