#!/bin/sh
# velloran-ui lint: the shipped content gives no finding and exit 0; the fixture gives its
# findings with their paths and exit 1.
# Usage: ui_lint.sh VELLORAN_UI CONTENT_DIR FIXTURE_DIR
set -u
tool=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$tool" lint "$2" >"$out" 2>&1 || { echo "the shipped content has findings:"; cat "$out"; exit 1; }
"$tool" lint "$3" >"$out" 2>&1
rc=$?
[ "$rc" -eq 1 ] || { echo "lint of the fixture exited $rc, not 1"; cat "$out"; exit 1; }
for line in \
  'LoopA: LoopA/LoopB/Inner/LoopA: include: include cycle: LoopA -> LoopB -> LoopA (ui/LoopB.json)' \
  'Coin: Coin: behaviours[0] (Image).sprite: sprite not in the sprite set: T_铜币 (ui/Coin.json)' \
  'UI_NewProducerUnlock: UI_NewProducerUnlock: UINewProducerUnlockViewComponent.E_AvatarImage: no node at E_Bg/Image/EG_BigImageRoot/E_Avatar' \
  'UI_NewProducerUnlock: UI_NewProducerUnlock/E_Bg/Image/ES_CloseBtn2: ESCloseBtn2.E_CloseTextText: no node at E_CloseButton/E_CloseText' \
  'ES_WorldResetInfo: ES_WorldResetInfo: ESWorldResetInfo.ESMoneyUnlockGrayBtn: no node at ES_MoneyUnlockGrayBtn' \
  'ES_WorldResetInfo: ES_WorldResetInfo/ES_MoneyUnlockBtn/E_MoneyUnlockButton/ES_MoneyText/E_MoneyValueText: ESMoneyText.E_MoneyValueTextText: node carries no Label' \
  'UI_InGameStore: UI_InGameStore/E_ScrollView: UIInGameStoreViewComponent.E_ScrollViewScrollArea: node carries no ScrollArea' \
  'UI_InGameStore: UI_InGameStore/E_ScrollView/Viewport/Content/EG_RemoveAds/ES_RemoveAdForDays: ESRemoveAdForDays.ESTimeText: no node at EG_RemoveAdCountDown/Image (1)/ES_TimeText'; do
  grep -qxF "$line" "$out" || { echo "missing finding: $line"; cat "$out"; exit 1; }
done
echo "ui lint: shipped content clean, fixture refused ($(grep -vc '^note:' "$out") findings)"
