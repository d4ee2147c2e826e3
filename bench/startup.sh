#!/bin/bash
# Start-up time of the program against a bare Qt window with one widget, side by side in one
# X server (Xvfb, black root, openbox as window manager): from exec to the window on screen,
# alternating the two programs, and the ratio of the medians.
#
# Usage: bench/startup.sh BUILD_DIR [RUNS]     (make bench runs it on the Release build)
set -eu
build="$1"
runs="${2:-21}"
timer="$build/bench/gravitationslinsen-startup-timer"
bare="$build/bench/gravitationslinsen-bare-window"
program="$build/ui/gravitationslinsen"

xvfb_pid="" wm_pid=""
stop() {
    [ -n "${XDG_RUNTIME_DIR:-}" ] && rm -rf "$XDG_RUNTIME_DIR"
    for pid in $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
trap stop EXIT

# A free display number, and the server's readiness from its -displayfd.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1600x1000x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 -u "$fd" display_number
export DISPLAY=":$display_number"
# Qt asks for a private runtime folder; one of our own keeps its warning off the report.
export XDG_RUNTIME_DIR="$(mktemp -d)"
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# One unmeasured start of each: the first start pays for cold caches.
"$timer" "$bare" >/dev/null
"$timer" "$program" >/dev/null
bare_times="" program_times=""
for _ in $(seq "$runs"); do
    bare_times+="$("$timer" "$bare")"$'\n'
    program_times+="$("$timer" "$program")"$'\n'
done
bare_ms=$(median <<<"${bare_times%$'\n'}")
program_ms=$(median <<<"${program_times%$'\n'}")
printf 'bare Qt window      %7.1f ms (median of %d)\n' "$bare_ms" "$runs"
printf 'Gravitationslinsen  %7.1f ms (median of %d)\n' "$program_ms" "$runs"
awk -v p="$program_ms" -v b="$bare_ms" 'BEGIN {printf "start-up ratio      %7.2f x the bare window\n", p / b}'
