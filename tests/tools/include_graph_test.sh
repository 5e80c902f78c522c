#!/usr/bin/env bash
# The include graph check fails, naming the line, on each kind of bad edge in a small tree of
# its own: an upward edge (which also closes a circle), an edge inside one layer, and a folder
# with no layer. Usage: include_graph_test.sh SCRIPT DATA
set -uo pipefail

script=$1
data=$2
status=0

expect_failure() {
    local tree=$1 message=$2 output
    if output=$(bash "$script" "$data/$tree" 2>&1); then
        echo "FAIL $tree: the check passed"
        status=1
    elif [[ "$output" != *"$message"* ]]; then
        echo "FAIL $tree: no \"$message\" in:"
        echo "$output"
        status=1
    else
        echo "ok $tree"
    fi
}

expect_failure upward "level_play/clock.cpp:2: upward edge level_play -> shop_trading"
expect_failure upward "circle between the game folders"
expect_failure sideways "story/scene.cpp:1: edge story -> characters inside one layer"
expect_failure unranked "garage/ holds sources but has no layer"
expect_failure unranked "level_play/clock.h:2: level_play includes garage/"
exit $status
