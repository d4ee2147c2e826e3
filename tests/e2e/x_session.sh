# Sourced by the end-to-end tests: a program in an X server of its own (Xvfb, on a display
# number it picks itself) under openbox, and the helpers around it. The caller sets `work`
# (where logs and screenshots stay), `screen_w` and `screen_h`, and `program_pid` once its
# program runs.

xvfb_pid="" wm_pid="" program_pid=""
stop() {
    # The program first, then the window manager, then the server; each by its own id.
    for pid in $program_pid $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}
trap stop EXIT

fail() {
    echo "FAIL: $*"
    echo "screenshots and logs kept in $work"
    exit 1
}

# wait_for SECONDS DESCRIPTION COMMAND...: runs COMMAND every 0.1 s until it succeeds.
wait_for() {
    local seconds="$1" what="$2"
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${seconds} s waiting for $what"
        sleep 0.1
    done
}

# require_tools TOOL...: fails naming the first one missing.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (tools/setup.sh installs it)"
    done
}

# Starts the X server and the window manager (programs that open maximised need one) and
# exports DISPLAY.
start_x_session() {
    local display_file="$work/display"
    : >"$display_file"
    Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp \
        3>"$display_file" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    display_written() { [ -s "$display_file" ] && grep -q '^[0-9]' "$display_file"; }
    wait_for 20 "Xvfb to start" display_written
    DISPLAY=":$(head -n1 "$display_file")"
    export DISPLAY
    unset XAUTHORITY WAYLAND_DISPLAY
    echo "X server on $DISPLAY"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_for 20 "openbox to manage the screen" wm_running
}
