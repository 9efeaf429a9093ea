#!/bin/sh
# The desktop script of the first dish (content/scripts/first_dish.txt) on a virtual display (exit
# 77, skipped, where xvfb-run is missing): every shot is written, the money is the same at every
# shot up to the dish on sale and higher at the sale, and the game quits saved with exit 0.
# Usage: first_dish_script.sh VELLORAN SCRIPT
set -eu
game=$1
script=$2
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is missing"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
xvfb-run -a "$game" --script "$script" --screenshots "$dir/shots" --data-dir "$dir/data" >"$dir/run.log" 2>&1 ||
  { echo "the scripted run failed"; cat "$dir/run.log"; exit 1; }
for shot in new-producer first-board drag cooking on-sale sold; do
  test -s "$dir/shots/$shot.png" || { echo "no picture $shot"; cat "$dir/run.log"; exit 1; }
done
money() { sed -n "s|^shot .*/$1.png: money \([0-9.]*\),.*|\1|p" "$dir/run.log"; }
before=$(money on-sale)
for shot in new-producer first-board drag cooking; do
  test "$(money $shot)" = "$before" || { echo "the money changed before the sale at $shot"; cat "$dir/run.log"; exit 1; }
done
after=$(money sold)
awk -v a="$after" -v b="$before" 'BEGIN { exit !(a > b) }' || { echo "the sale paid nothing ($before, then $after)"; cat "$dir/run.log"; exit 1; }
grep -q "^saved at quit" "$dir/run.log" || { echo "not saved at quit"; cat "$dir/run.log"; exit 1; }
