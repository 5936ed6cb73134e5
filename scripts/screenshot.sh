#!/usr/bin/env bash
# Pictures of the real program for the staff's guide (docs/guia/img): runs build/src/app/vesk on a virtual
# 1366x768 screen (VESK_SHOT_SCREEN=1024x768 for another; xvfb-run, which needs xauth) and saves the whole
# screen as OUTDIR/shot-N.png: once after WAIT seconds, then after each line "shot" of the steps file. The
# steps file holds one xdotool command a line ("mousemove 400 300 click 1", "type SUPERVISOR", "key Return",
# "sleep 1"). Point XDG_CONFIG_HOME and XDG_DATA_HOME at a throw-away folder to picture a folder of its own.
# The guide's pictures are made both ways this script offers. By default the screen has no window manager: windows
# have no frame or title bar and take the keys only once clicked, so click a window before typing into it (most of
# the guide's pictures). VESK_SHOT_WM names a window manager to start on the screen first: with VESK_SHOT_WM=openbox
# windows have their frame and title bar, as on a desktop, and a new window takes the keys (the guide's pictures
# with title bars). Installs what is missing of scripts/packages-screenshot.txt (xvfb, xauth, xdotool, imagemagick,
# openbox) first; the program is built by
# scripts/run.sh or scripts/build.sh.
#   scripts/screenshot.sh OUTDIR WAIT [STEPS]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh" packages-screenshot.txt
[ $# -ge 2 ] || { echo "usage: $0 OUTDIR WAIT [STEPS]" >&2; exit 2; }
out="$1"; wait="$2"; steps="${3:-}"
mkdir -p "$out"
export VESK_SHOT_OUT="$out" VESK_SHOT_WAIT="$wait" VESK_SHOT_STEPS="$steps" VESK_SHOT_PROGRAM="$top/build/src/app/vesk"
export VESK_SHOT_WM="${VESK_SHOT_WM:-}"
xvfb-run -a -s "-screen 0 ${VESK_SHOT_SCREEN:-1366x768}x24 -nolisten tcp" bash -c '
  wm=""
  if [ -n "$VESK_SHOT_WM" ]; then
    $VESK_SHOT_WM >"$VESK_SHOT_OUT/wm.log" 2>&1 & wm=$!
    sleep 1
  fi
  "$VESK_SHOT_PROGRAM" >"$VESK_SHOT_OUT/program.log" 2>&1 & program=$!
  sleep "$VESK_SHOT_WAIT"
  n=1; import -window root "$VESK_SHOT_OUT/shot-$n.png"
  if [ -n "$VESK_SHOT_STEPS" ]; then
    while IFS= read -r step; do
      case "$step" in
        shot) n=$((n + 1)); import -window root "$VESK_SHOT_OUT/shot-$n.png" ;;
        sleep\ *) sleep "${step#sleep }" ;;
        "") ;;
        *) xdotool $step ;;
      esac
    done <"$VESK_SHOT_STEPS"
  fi
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; fi'
ls "$out"/shot-*.png
