#!/bin/sh
# velloran-ui safe-area: the anchors of every UISafeArea of a template for a screen and its safe
# area; a template without one exits 1, a bad argument 2.
# Usage: ui_safe_area.sh VELLORAN_UI FIXTURE_DIR
set -u
tool=$1
dir=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# 1000 x 2000 pixels, a 100-pixel inset on the left and 80 pixels off the top.
"$tool" safe-area SafePanel 1000 2000 100 0 900 1920 "$dir" >"$out" 2>&1 || { echo "safe-area failed:"; cat "$out"; exit 1; }
for line in \
  'SafePanel: SafePanel/Whole: "anchorMin": [0, 0], "anchorMax": [1, 1]' \
  'SafePanel: SafePanel/Bar/Inset: "anchorMin": [0.1, 0], "anchorMax": [1, 0.9]'; do
  grep -qxF "$line" "$out" || { echo "missing line: $line"; cat "$out"; exit 1; }
done
"$tool" safe-area Plain 1000 2000 0 0 1000 2000 "$dir" >"$out" 2>&1
rc=$?
[ "$rc" -eq 1 ] && grep -qxF 'Plain: -: no UISafeArea in the template' "$out" || { echo "Plain: exit $rc"; cat "$out"; exit 1; }
"$tool" safe-area SafePanel 1000 2000 0 0 1200 2000 "$dir" >"$out" 2>&1
rc=$?
[ "$rc" -eq 2 ] || { echo "a safe area beyond the screen: exit $rc, not 2"; cat "$out"; exit 1; }
echo "ui safe-area: anchors written for both nodes, a template without one and a bad area refused"
