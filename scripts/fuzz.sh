#!/usr/bin/env bash
# Builds the whole "fuzz" preset (clang: the game, the tools and the libFuzzer
# targets, the game's layers instrumented) and runs each target for about
# SECONDS seconds (default 30). Fails on the first target that finds a crash; the
# crashing input is kept in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 1)); then
  echo "usage: scripts/fuzz.sh SECONDS" >&2
  exit 2
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

shopt -s nullglob
targets=(build/fuzz/fuzz/velloran_*_fuzz)
if ((${#targets[@]} == 0)); then
  echo "no fuzz targets were built" >&2
  exit 1
fi

mkdir -p build/fuzz/artifacts
for exe in "${targets[@]}"; do
  name=$(basename "$exe")
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=()
  [[ -d fuzz/seeds/$name ]] && seeds=("fuzz/seeds/$name")
  echo "== $name for ${seconds}s"
  log=build/fuzz/$name.log
  # The fuzzer's progress goes to a log; on a crash the log is printed whole.
  if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$name-" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    cat "$log"
    echo "$name: crash (input kept in build/fuzz/artifacts/)" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$log" || tail -n 3 "$log"
done
