#!/bin/bash
# The lab's drags as a hand makes them, on a real X server (Xvfb with openbox), the window
# maximised: for each model the lens dragged across the image view, and the θE slider with a
# binary lens and a star; beside them the baseline, the same moves each putting the unchanged
# picture on screen again. For each, the time from a mouse move to the frame that shows it
# (median, p90) and from the last move to the refined frame; then the frames per second of the
# light curves' playing while their measured curve computes. First on a 1600 × 1000 screen,
# then on a screen of the same logical size at device pixel ratio 2 (QT_SCALE_FACTOR=2).
#
# Usage: bench/lab_drag.sh BUILD_DIR [TIMER OPTION...]   (make bench runs it on the Release build)
set -eu
build="$1"
shift
timer="$build/bench/gravitationslinsen-lab-drag-timer"

xvfb_pid="" wm_pid=""
stop() {
    [ -n "${XDG_RUNTIME_DIR:-}" ] && rm -rf "$XDG_RUNTIME_DIR"
    [ -n "${XDG_CONFIG_HOME:-}" ] && rm -rf "$XDG_CONFIG_HOME"
    for pid in $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    xvfb_pid="" wm_pid=""
}
trap stop EXIT

start_screen() {
    # A free display number, and the server's readiness from its -displayfd.
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 "$1x24" -br -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 10 -u "$fd" display_number
    export DISPLAY=":$display_number"
    # Qt asks for a private runtime folder; settings of its own keep the lab's stored scene out.
    export XDG_RUNTIME_DIR="$(mktemp -d)" XDG_CONFIG_HOME="$(mktemp -d)"
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    sleep 1
}

run_all() {
    echo "--- the baseline: the same moves without a button, the picture put on screen again"
    "$timer" --baseline "$@" 2>/dev/null
    for model in point sis sie binary; do
        echo "--- $model, dragging the lens"
        "$timer" --model "$model" "$@" 2>/dev/null
    done
    echo "--- sie, dragging the lens, its curves shown in the image view too"
    "$timer" --model sie --curves "$@" 2>/dev/null
    echo "--- binary with a star, dragging the θE slider"
    "$timer" --model binary --star --slider thetaE --moves 30 "$@" 2>/dev/null
    echo "--- binary with a star, playing while θE steps and the measured curve computes"
    "$build/bench/gravitationslinsen-lab-playback-timer" 2>/dev/null
}

export LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
echo "=== 1600 × 1000, ratio 1"
start_screen 1600x1000
run_all "$@"
stop
echo "=== 1600 × 1000 logical pixels at ratio 2 (QT_SCALE_FACTOR=2 on 3200 × 2000)"
start_screen 3200x2000
QT_SCALE_FACTOR=2 run_all "$@"
stop
