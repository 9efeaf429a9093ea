#!/bin/sh
# Headless, a script's shots write nothing, an unwritable screenshot folder or a bad size stops the
# run before it starts, and no display means a headless run with a log line. Then, on a virtual
# display (exit 77, skipped, where xvfb-run is missing): a new game in a window played by a script,
# the new-producer window shot, a tap on its close button, the kitchen with its board row shot a
# second and a half later, and the window closed by `quit`; exit 0 and the game saved
# at quit; the same script again gives the same picture files; a missing font is an error.
# Usage: desktop_script.sh VELLORAN
set -eu
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cat >"$dir/play.txt" <<'SCRIPT'
frames 60
shot kitchen
tap /Launcher/UIRoot/NormalRoot/UI_NewProducerUnlock/E_Bg/Image/ES_CloseBtn2/E_CloseButton
frames 75
shot later
quit
frames 100
SCRIPT
"$game" --headless --script "$dir/play.txt" --screenshots "$dir/headless" --data-dir "$dir/headless-data" \
  >"$dir/headless.log" 2>&1 || { echo "the headless run failed"; cat "$dir/headless.log"; exit 1; }
grep -q "^shot kitchen: no window, nothing written$" "$dir/headless.log" || { echo "headless shot not logged"; cat "$dir/headless.log"; exit 1; }
test -z "$(ls -A "$dir/headless")" || { echo "a headless shot wrote a file"; exit 1; }

: >"$dir/not-a-folder"
status=0
"$game" --headless --script "$dir/play.txt" --screenshots "$dir/not-a-folder/shots" --data-dir "$dir/bad-data" \
  >"$dir/bad.log" 2>&1 || status=$?
test "$status" -eq 2 || { echo "an unwritable screenshot folder exited $status, not 2"; cat "$dir/bad.log"; exit 1; }
grep -q "cannot write screenshots in $dir/not-a-folder/shots" "$dir/bad.log" || { echo "the error did not name the folder"; cat "$dir/bad.log"; exit 1; }
test ! -e "$dir/bad-data" || { echo "an unwritable screenshot folder still ran the game"; exit 1; }

status=0
"$game" --headless --size 540 --frames 1 >"$dir/size.log" 2>&1 || status=$?
test "$status" -eq 2 || { echo "a bad --size exited $status, not 2"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --frames 5 --data-dir "$dir/nodisplay-data" >"$dir/nodisplay.log" 2>&1 ||
  { echo "a run without a display failed"; cat "$dir/nodisplay.log"; exit 1; }
grep -q "no display .*running headless" "$dir/nodisplay.log" || { echo "no log line for the missing display"; cat "$dir/nodisplay.log"; exit 1; }

command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }

play() {  # play RUN: the windowed run RUN, its log in $dir/RUN.log
  xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --script "$dir/play.txt" --screenshots "$dir/$1" \
    --data-dir "$dir/$1-data" >"$dir/$1.log" 2>&1 || { echo "the windowed run $1 failed"; cat "$dir/$1.log"; exit 1; }
  for shot in kitchen later; do
    test -s "$dir/$1/$shot.png" || { echo "run $1 wrote no $shot.png"; cat "$dir/$1.log"; exit 1; }
    grep -q "^shot $dir/$1/$shot.png: money [0-9.e+]*, gems [0-9]*$" "$dir/$1.log" ||
      { echo "run $1 did not log $shot.png with the wallet"; cat "$dir/$1.log"; exit 1; }
  done
  grep -q "saved at quit" "$dir/$1.log" || { echo "run $1 did not save at quit"; cat "$dir/$1.log"; exit 1; }
  test -f "$dir/$1-data/SaveFile1.data" || { echo "run $1 left no save"; exit 1; }
  ! grep -q "no display" "$dir/$1.log" || { echo "run $1 found no display"; cat "$dir/$1.log"; exit 1; }
}
play one
play two
for shot in kitchen later; do
  cmp -s "$dir/one/$shot.png" "$dir/two/$shot.png" || { echo "$shot.png differs between two runs"; exit 1; }
done

status=0
# SDL's dummy video driver: a run that fails at once races xvfb-run's own clean-up (its exit 5).
SDL_VIDEODRIVER=dummy "$game" --frames 5 --font "$dir/no-such-font.ttf" --data-dir "$dir/font-data" >"$dir/font.log" 2>&1 || status=$?
test "$status" -eq 1 || { echo "a missing font exited $status, not 1"; cat "$dir/font.log"; exit 1; }
grep -q "fonts-wqy-microhei" "$dir/font.log" || { echo "the font error did not name the font package"; cat "$dir/font.log"; exit 1; }
echo "desktop: two windowed runs gave the same pictures and saved at quit; headless shots write nothing"
