#!/bin/sh
# The game plays an input script on the virtual clock and quits at its end with exit 0; a
# malformed line stops it with exit 2 and names the file and the line.
# Usage: input_script.sh VELLORAN
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cat >"$dir/play.txt" <<'SCRIPT'
# open, tap around, scroll
frames 50
click 540 960
drag 540 1500 540 500 20
down 100 100
move 120 100
up 120 100
frames 10
SCRIPT
"$game" --headless --script "$dir/play.txt" --data-dir "$dir/data" >"$dir/run.log" 2>&1 || { echo "a valid script failed"; cat "$dir/run.log"; exit 1; }
test -f "$dir/data/SaveFile1.data" || { echo "the script's end did not quit cleanly (no save)"; cat "$dir/run.log"; exit 1; }

printf 'frames 5\nclick 10 ten\n' >"$dir/bad.txt"
status=0
"$game" --headless --script "$dir/bad.txt" --data-dir "$dir/data2" >"$dir/bad.log" 2>&1 || status=$?
test "$status" -eq 2 || { echo "a malformed script exited $status, not 2"; cat "$dir/bad.log"; exit 1; }
grep -q "bad.txt:2: bad number 'ten'" "$dir/bad.log" || { echo "the error did not name the line"; cat "$dir/bad.log"; exit 1; }
test ! -e "$dir/data2/SaveFile1.data" || { echo "a malformed script ran the game"; exit 1; }
echo "input scripts: a valid one ran to its end, a malformed one stopped at its line with exit 2"
