#!/bin/sh
# The game started on the folder that `velloran-tables export` writes (the
# table assets themselves, no tables/ folder), with the built content's
# templates beside them, runs its whole start-up.
# Usage: exported_content.sh VELLORAN VELLORAN_TABLES SOURCES BUILT_CONTENT
set -eu
game=$1
tables=$2
sources=$3
built=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$tables" export "$sources" "$dir/out" >"$dir/export.log" 2>&1 || { cat "$dir/export.log"; exit 1; }
cp -R "$built/manifest.tsv" "$built/sprites.tsv" "$built/ui" "$dir/out/"
"$game" --headless --frames 100 --content "$dir/out" --data-dir "$dir/data" >"$dir/run.log" 2>&1 ||
  { echo "the game did not start on the exported content"; cat "$dir/run.log"; exit 1; }
grep -qx 'start-up complete' "$dir/run.log" || { echo "the start-up did not complete"; cat "$dir/run.log"; exit 1; }
echo "exported content: the game started on $(ls "$dir/out"/*.bytes | wc -l) exported table assets"
