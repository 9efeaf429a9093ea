#!/bin/sh
# `--ui-dump` at quit: after 100 frames of a new game the bare HUD is shown and the loading
# window hidden, and the start-up logs only the steps that are still placeholders.
# Usage: ui_dump.sh VELLORAN
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$game" --headless --frames 100 --ui-dump --verbose --data-dir "$dir/data" >"$dir/run.log" 2>&1 ||
  { echo "the game exited $?"; cat "$dir/run.log"; exit 1; }
grep -E '^(window|  label) ' "$dir/run.log" >"$dir/dump.txt" || true
printf 'window UILoading Normal hidden\nwindow UIMain Normal visible\n' >"$dir/want.txt"
cmp -s "$dir/dump.txt" "$dir/want.txt" || { echo "the dump is not what a new game shows:"; cat "$dir/run.log"; exit 1; }
grep 'start-up step not built yet' "$dir/run.log" >"$dir/steps.txt" || true
: >"$dir/want-steps.txt"
cmp -s "$dir/steps.txt" "$dir/want-steps.txt" || { echo "placeholder steps differ:"; cat "$dir/run.log"; exit 1; }
echo "ui dump: the bare HUD shown over the hidden loading window"
