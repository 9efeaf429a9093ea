#!/bin/sh
# `--ui-dump` at quit: after 3000 frames of a new game the HUD is shown with the first unlock's
# new-producer window over it and the loading window hidden, and the start-up logs no placeholder
# step; a run on the same folder an hour later offers the offline revenue above the HUD.
# Usage: ui_dump.sh VELLORAN
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

start=1798761600
"$game" --headless --frames 3000 --ui-dump --verbose --start-time $start --data-dir "$dir/data" >"$dir/run.log" 2>&1 ||
  { echo "the game exited $?"; cat "$dir/run.log"; exit 1; }
grep -E '^(window|  label) ' "$dir/run.log" >"$dir/dump.txt" || true
printf '%s\n' 'window UILoading Normal hidden' 'window UIMain Normal visible' \
  '  label Panel/Image/ES_SaleBtn/E_SaleButton/ES_MoneyText/E_MoneyValueText: <sprite name=T_钱> 0' \
  '  label Panel/Image/ES_SaleBtn/E_SaleButton/E_SaleText: Collect' '  label Panel/E_NextProducerBtn/E_ProducerCost: 0' \
  'window UINewProducerUnlock Normal visible' '  label E_Bg/Image/E_DescText: A new station joins your kitchen!' \
  '  label E_Bg/Image/ES_CloseBtn2/E_CloseButton/E_CloseText: Close' >"$dir/want.txt"
cmp -s "$dir/dump.txt" "$dir/want.txt" || { echo "the dump is not what a new game shows:"; cat "$dir/run.log"; exit 1; }
grep 'start-up step not built yet' "$dir/run.log" >"$dir/steps.txt" || true
: >"$dir/want-steps.txt"
cmp -s "$dir/steps.txt" "$dir/want-steps.txt" || { echo "placeholder steps differ:"; cat "$dir/run.log"; exit 1; }
# A virtual clock an hour after the first run's end: the same folder loads and the offline revenue
# window is drawn above the HUD with its amount; a bad start time is a usage error.
"$game" --headless --frames 300 --ui-dump --start-time $((start + 60 + 3600)) --data-dir "$dir/data" >"$dir/later.log" 2>&1 ||
  { echo "the later run exited $?"; cat "$dir/later.log"; exit 1; }
grep -qx 'save loaded: SaveFile1.data' "$dir/later.log" || { echo "the later run did not load"; cat "$dir/later.log"; exit 1; }
grep -E '^window ' "$dir/later.log" | grep -v ' hidden$' >"$dir/later-windows.txt" || true
printf '%s\n' 'window UIMain Normal visible' 'window UIOfflineRevenue Normal visible' >"$dir/want-later.txt"
cmp -s "$dir/later-windows.txt" "$dir/want-later.txt" &&
  grep -Eq '^  label Bg2/Reward/ES_MoneyText/E_MoneyValueText: .*[1-9]' "$dir/later.log" ||
  { echo "the later run does not offer the offline revenue above the HUD:"; cat "$dir/later.log"; exit 1; }
status=0
"$game" --headless --frames 10 --start-time soon --data-dir "$dir/data" >"$dir/bad.log" 2>&1 || status=$?
[ "$status" = 2 ] && grep -q -- '--start-time takes whole seconds' "$dir/bad.log" ||
  { echo "a bad --start-time was not a usage error ($status)"; cat "$dir/bad.log"; exit 1; }
echo "ui dump: the HUD with the new-producer window, and an hour later the offline revenue above it"
