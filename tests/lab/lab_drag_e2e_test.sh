#!/bin/bash
# Runs the lab in its own X server under a window manager, drags the lens across the image view
# with real mouse events, and checks that the screen then shows the command-line renderer's
# picture for the lens's end position, pixel for pixel. On failure the screenshots stay in
# ./lab_drag_e2e next to the test.
#
# Usage: lab_drag_e2e_test.sh LAB RENDERER
set -u
program="$1"
render="$2"

work="$PWD/lab_drag_e2e"
rm -rf "$work"
mkdir -p "$work/config"

model=(--model sie --axis-ratio 0.6 --angle 30 --shear 0.1)
start_x=40 start_y=-10   # the lens as the lab starts
end_x=-60 end_y=45       # where the drag leaves it
view_w=700 view_h=400
screen_w=1400 screen_h=1000

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/x_session.sh"
require_tools Xvfb openbox xdotool xprop xwininfo import compare convert

"$render" "${model[@]}" --lens-at "$start_x" "$start_y" -o "$work/expected-start.png" &&
    "$render" "${model[@]}" --lens-at "$end_x" "$end_y" -o "$work/expected-end.png" ||
    fail "the renderer could not make the expected pictures"

# ---- The X server and a window manager ----
start_x_session

# ---- The lab, with settings of its own and the renderer's options ----
env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_AUTO_SCREEN_SCALE_FACTOR \
    XDG_CONFIG_HOME="$work/config" LC_ALL=C.UTF-8 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$program" "${model[@]}" --lens-at "$start_x" "$start_y" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name ' – Lab' | head -n1)
[ -n "$window" ] || fail "the lab's window did not appear within 30 s"

shot="$work/screen.png"
screenshot() { import -window root "$shot" 2>>"$work/import.log"; }
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1; }

# The image view's picture lies at the left of the window's client area, below the menu bar:
# find its top row on the screen by the start picture's middle row.
info=$(xwininfo -id "$window")
client_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
client_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
convert "$work/expected-start.png" -crop "${view_w}x1+0+200" +repage "$work/middle-row.png"
view_x="" view_y=""
find_view() {
    screenshot || return 1
    # A strip a few pixels wider than the view and 80 rows taller, searched for the row.
    convert "$shot" -crop "$((view_w + 4))x$((80 + 1))+${client_x}+$((client_y + 200))" +repage \
        "$work/strip.png" || return 1
    local found
    found=$(compare -metric AE -subimage-search "$work/strip.png" "$work/middle-row.png" null: 2>&1)
    [[ "$found" =~ ^0\ .*@\ ([0-9]+),([0-9]+) ]] || return 1
    view_x=$((client_x + BASH_REMATCH[1])) view_y=$((client_y + BASH_REMATCH[2]))
}
wait_for 60 "the start picture on screen" find_view
echo "image view at ($view_x, $view_y)"

view_crop() { echo "$shot[${view_w}x${view_h}+${view_x}+${view_y}]"; }
[ "$(differing_pixels "$(view_crop)" "$work/expected-start.png")" = 0 ] ||
    fail "the start picture differs from the renderer's"

# ---- The drag: press on the lens, move in steps as a hand would, let go ----
from_x=$((view_x + 350 + start_x)) from_y=$((view_y + 200 + start_y))
to_x=$((view_x + 350 + end_x)) to_y=$((view_y + 200 + end_y))
xdotool mousemove --sync "$from_x" "$from_y" mousedown 1
for step in $(seq 1 12); do
    xdotool mousemove --sync $((from_x + (to_x - from_x) * step / 12)) \
        $((from_y + (to_y - from_y) * step / 12))
    sleep 0.03
done
xdotool mouseup 1

last_count=""
end_shown() {
    screenshot || return 1
    last_count=$(differing_pixels "$(view_crop)" "$work/expected-end.png")
    [ "$last_count" = 0 ]
}
deadline=$((SECONDS + 30))
until end_shown; do
    if [ "$SECONDS" -ge "$deadline" ]; then
        cp "$shot" "$work/end-screen.png"
        compare "$(view_crop)" "$work/expected-end.png" "$work/end-diff.png" 2>/dev/null
        fail "after the drag $last_count of $((view_w * view_h)) view pixels differ from the renderer's picture"
    fi
    sleep 0.2
done
echo "after the drag all $((view_w * view_h)) view pixels match the renderer's picture"

kill -0 "$program_pid" 2>/dev/null || fail "the lab ended by itself"
rm -rf "$work"
echo "PASS"
