#!/usr/bin/env bash
# Prints the include graph between the game folders (edges with their counts of include lines)
# and exits non-zero when an include does not point to a lower layer, when the graph has a
# circle, or when a game folder has no layer below. Usage: tools/include_graph.sh [ROOT]
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"

# The layers, bottom first: a folder may include only folders of a lower layer. The subsystems
# of the top layer know nothing of each other; calls between them, and upwards, go through
# editor-wired events or the engine's event type.
layers=(
    "game_common"
    "level_play"
    "shop_trading story characters world_aids app_flow ads_analytics"
)
# Top-level folders that are not game folders: the engine, the program, tests, fuzz targets and
# tooling.
not_game=" engine engine_interface app tests fuzz bench tools cmake assets docs "

declare -A rank
for i in "${!layers[@]}"; do
    for folder in ${layers[$i]}; do rank[$folder]=$i; done
done

failed=0
fail() {
    echo "include_graph: $*" >&2
    failed=1
}

# Every top-level folder with sources is either a game folder with a layer or not a game folder.
for dir in "$root"/*/; do
    folder=$(basename "$dir")
    [[ "$not_game" == *" $folder "* || "$folder" == build* || -n "${rank[$folder]:-}" ]] && continue
    if [ -n "$(find "$dir" -name '*.h' -o -name '*.cpp' | head -1)" ]; then
        fail "$folder/ holds sources but has no layer in tools/include_graph.sh"
    fi
done

# One line per include between two game folders: "from to file:line".
includes=$(
    for folder in "${!rank[@]}"; do
        [ -d "$root/$folder" ] || continue
        (cd "$root" && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][a-z_]+/' \
            --include='*.h' --include='*.cpp' "$folder" || true) |
            sed -E 's#^([^:]+:[0-9]+):[[:space:]]*\#[[:space:]]*include[[:space:]]*["<]([a-z_]+)/.*#\2 \1#' |
            while read -r to where; do
                [ "$to" = "$folder" ] && continue
                [[ "$not_game" == *" $to "* ]] && continue
                echo "$folder $to $where"
            done
    done | sort
)

echo "Include graph between the game folders (from -> to: include lines), bottom layer first:"
if [ -n "$includes" ]; then
    while read -r count from to; do
        printf '  %-14s -> %-14s %3d\n' "$from" "$to" "$count"
    done < <(echo "$includes" | awk '{print $1, $2}' | uniq -c |
        while read -r count from to; do echo "${rank[$from]:-9} $count $from $to"; done |
        sort -k1,1n -k3,3 -k4,4 | cut -d' ' -f2-)
fi

while read -r from to where; do
    [ -n "$from" ] || continue
    if [ -z "${rank[$to]:-}" ]; then
        fail "$where: $from includes $to/, a folder with no layer"
    elif ((rank[$to] > rank[$from])); then
        fail "$where: upward edge $from -> $to ($to is a higher layer)"
    elif ((rank[$to] == rank[$from])); then
        fail "$where: edge $from -> $to inside one layer (its subsystems know nothing of each other)"
    fi
done <<<"$includes"

# A circle, should the layers above ever be changed to allow one.
if [ -n "$includes" ]; then
    if ! loop=$(echo "$includes" | awk '{print $1, $2}' | sort -u | tsort 2>&1 >/dev/null); then
        fail "circle between the game folders: $(echo "$loop" | grep -v 'input contains a loop' |
            sed 's/^tsort: //' | tr '\n' ' ')"
    fi
fi

if ((failed)); then
    echo "include_graph: the game folders must include only lower layers" >&2
    exit 1
fi
echo "No upward edge, no edge inside a layer, no circle."
