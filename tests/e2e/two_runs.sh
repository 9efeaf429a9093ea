#!/bin/sh
# Two runs of the game in one data folder: the second loads the first's save,
# and the file it writes at quit holds the same tree, the login time aside.
# Usage: two_runs.sh VELLORAN VELLORAN_SAVE
set -eu
game=$1
save=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$game" --headless --frames 3000 --data-dir "$dir" >"$dir/run1.log" 2>&1 || { cat "$dir/run1.log"; exit 1; }
"$save" dump "$dir/SaveFile1.data" | grep -v 'lastLoginTime:' >"$dir/first.txt"
"$game" --headless --frames 1 --data-dir "$dir" >"$dir/run2.log" 2>&1 || { cat "$dir/run2.log"; exit 1; }
grep -qx 'save loaded: SaveFile1.data' "$dir/run2.log" || { echo "the second run did not load the save"; cat "$dir/run2.log"; exit 1; }
"$save" dump "$dir/SaveFile1.data" | grep -v 'lastLoginTime:' >"$dir/second.txt"
diff "$dir/first.txt" "$dir/second.txt"
echo "two runs: the second continued the first ($(wc -l <"$dir/first.txt") lines of save tree, equal)"
