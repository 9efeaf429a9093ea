#!/bin/sh
# `--ui-dump` at quit: after 100 frames of a new game the HUD is shown with the first unlock's
# new-producer window over it and the loading window hidden, and the start-up logs only the steps that are still placeholders.
# Usage: ui_dump.sh VELLORAN
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$game" --headless --frames 100 --ui-dump --verbose --data-dir "$dir/data" >"$dir/run.log" 2>&1 ||
  { echo "the game exited $?"; cat "$dir/run.log"; exit 1; }
grep -E '^(window|  label) ' "$dir/run.log" >"$dir/dump.txt" || true
printf '%s\n' 'window UILoading Normal hidden' 'window UIMain Normal visible' \
  'window UINewProducerUnlock Normal visible' '  label E_Bg/Image/E_DescText: A new station joins your kitchen!' \
  '  label E_Bg/Image/ES_CloseBtn2/E_CloseButton/E_CloseText: Close' >"$dir/want.txt"
cmp -s "$dir/dump.txt" "$dir/want.txt" || { echo "the dump is not what a new game shows:"; cat "$dir/run.log"; exit 1; }
grep 'start-up step not built yet' "$dir/run.log" >"$dir/steps.txt" || true
printf '%s\n' 'start-up step not built yet: OfflineRevenueViewComponent.ShowOfflineRevenue (the window)' \
  >"$dir/want-steps.txt"
cmp -s "$dir/steps.txt" "$dir/want-steps.txt" || { echo "placeholder steps differ:"; cat "$dir/run.log"; exit 1; }
echo "ui dump: the HUD and the new-producer window shown over the hidden loading window"
