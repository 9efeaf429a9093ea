#!/bin/sh
# Two runs of the game in one data folder: the second loads the first's save,
# and the file it writes at quit holds the same tree, the login time aside.
# Then a third run on a truncated save file starts from the backup, keeps the
# damaged file aside and exits 0.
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

size=$(wc -c <"$dir/SaveFile1.data")
head -c $((size / 2)) "$dir/SaveFile1.data" >"$dir/cut" && mv "$dir/cut" "$dir/SaveFile1.data"
"$game" --headless --frames 100 --data-dir "$dir" >"$dir/run3.log" 2>&1 || { echo "a truncated save ended the game"; cat "$dir/run3.log"; exit 1; }
grep -q 'could not be read' "$dir/run3.log" || { echo "the damaged file was not reported"; cat "$dir/run3.log"; exit 1; }
grep -qx 'save loaded: SaveFile1.data.bak' "$dir/run3.log" || { echo "the backup was not loaded"; cat "$dir/run3.log"; exit 1; }
ls "$dir"/SaveFile1.data.damaged-* >/dev/null || { echo "the damaged file was not kept"; exit 1; }
"$save" check "$dir/SaveFile1.data"
echo "a truncated save: started from the backup, exit 0, the damaged file kept aside"
