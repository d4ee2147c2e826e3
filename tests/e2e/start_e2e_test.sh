#!/bin/bash
# Runs the real program in its own X server under a window manager, clicks "zum Programm" and
# "Start" as a user would, and checks that the screen shows the lensed picture for the start-up
# lens position pixel for pixel; then ticks "Einsteinradius" and checks the dotted ring.
# The expected pictures come from gravitationslinsen-render. On failure the screenshots stay
# in ./start_e2e next to the test.
#
# Usage: start_e2e_test.sh PROGRAM RENDERER
set -u
program="$1"
render="$2"

work="$PWD/start_e2e"
rm -rf "$work"
mkdir -p "$work"

# Client offsets from the window's stored layout (Unit1.ui).
view_x=24 view_y=24 view_w=700 view_h=400                  # PaintBox1 in Panel1
button7_x=$((8 + 344 + 76)) button7_y=$((8 + 576 + 12))    # "zum Programm" on the info panel
button1_x=$((8 + 24 + 44)) button1_y=$((464 + 8 + 12))     # "Start"
checkbox2_x=$((8 + 280 + 8 + 6)) checkbox2_y=$((464 + 8 + 32 + 8)) # "Einsteinradius" box
screen_w=1280 screen_h=1024

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb openbox xdotool xprop xwininfo import compare convert

# ---- The X server and the window manager; the program opens maximised ----
start_x_session

# ---- The program ----
# Leaks reported at exit by the X and font libraries are not this test's concern.
env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_AUTO_SCREEN_SCALE_FACTOR \
    LC_ALL=C.UTF-8 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' | head -n1)
[ -n "$window" ] || fail "the window Form1 did not appear within 30 s"

# Where the client area stands on the screen once the window is maximised.
client_x=0 client_y=0 client_w=0 client_h=0
# xwininfo, not xdotool getwindowgeometry: the latter counts the frame's title bar twice.
read_geometry() {
    local info
    info=$(xwininfo -id "$window") || return 1
    client_x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    client_y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    client_w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    client_h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    [ -n "$client_x" ] && [ -n "$client_y" ] && [ -n "$client_w" ] && [ -n "$client_h" ]
}
maximised() { read_geometry && [ "$client_w" -eq "$screen_w" ]; }
wait_for 20 "the window to be maximised" maximised
echo "client area at ($client_x, $client_y)"

shot="$work/screen.png"
screenshot() { import -window root "$shot" 2>>"$work/import.log"; }
# differing_pixels FILE[CROP] EXPECTED: the number of pixels that differ.
differing_pixels() {
    compare -metric AE "$1" "$2" null: 2>&1
}
view_of() { echo "$1[${view_w}x${view_h}+$((client_x + view_x))+$((client_y + view_y))]"; }
click() {
    xdotool mousemove --sync "$((client_x + $1))" "$((client_y + $2))" click 1
}

# ---- The first paint fills the whole maximised window, beyond the size it was created at ----
corner_painted() {
    local corner="$((client_x + client_w - 1)),$((client_y + client_h - 1))"
    screenshot && [ "$(convert "$shot" -format "%[pixel:p{$corner}]" info:)" = "srgb(65,65,65)" ]
}
wait_for 20 "the window's lower right corner to show the window's grey" corner_painted

# ---- "zum Programm": the info panel goes and the control panel shows ----
screenshot || fail "cannot take a screenshot"
cp "$shot" "$work/info-panel.png"
button1_area="89x25+$((client_x + 8 + 24))+$((client_y + 464 + 8))"
click "$button7_x" "$button7_y"
panel_hidden() {
    screenshot && [ "$(differing_pixels "${shot}[$button1_area]" "$work/info-panel.png[$button1_area]")" != 0 ]
}
wait_for 20 "the info panel to go after \"zum Programm\"" panel_hidden

# expect_view NAME EXPECTED: waits until the view shows EXPECTED exactly.
last_count=""
expect_view() {
    local name="$1" expected="$2"
    view_matches() {
        screenshot || return 1
        last_count=$(differing_pixels "$(view_of "$shot")" "$expected")
        [ "$last_count" = 0 ]
    }
    local deadline=$((SECONDS + 60))
    until view_matches; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            cp "$shot" "$work/$name-screen.png"
            compare "$(view_of "$shot")" "$expected" "$work/$name-diff.png" 2>/dev/null
            fail "$name: $last_count of $((view_w * view_h)) view pixels differ from $expected"
        fi
        sleep 0.2
    done
    echo "$name: all $((view_w * view_h)) view pixels match"
}

# ---- "Start" at the start-up lens position, sliders at -70 -70 ----
"$render" --lens -70 -70 --overlays marker -o "$work/expected-start.png" ||
    fail "the renderer could not make the expected picture"
click "$button1_x" "$button1_y"
expect_view start "$work/expected-start.png"

# ---- "Einsteinradius" ticked: the dotted ring over the lensed picture ----
"$render" --lens -70 -70 --overlays marker,ring -o "$work/expected-ring.png" ||
    fail "the renderer could not make the expected picture"
click "$checkbox2_x" "$checkbox2_y"
expect_view ring "$work/expected-ring.png"

kill -0 "$program_pid" 2>/dev/null || fail "the program ended by itself"
rm -rf "$work"
echo "PASS"
