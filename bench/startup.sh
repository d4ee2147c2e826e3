#!/bin/bash
# Start-up time of the program against a bare Qt window with one widget, side by side in one
# X server (Xvfb, black root, openbox as window manager): from exec to the window on screen,
# taking turns, and the ratios of the medians. The bare window is timed at its own size and
# maximised, the state the program's window opens in.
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
"$timer" "$bare" --maximised >/dev/null
"$timer" "$program" >/dev/null
bare_times="" maximised_times="" program_times=""
for _ in $(seq "$runs"); do
    bare_times+="$("$timer" "$bare")"$'\n'
    maximised_times+="$("$timer" "$bare" --maximised)"$'\n'
    program_times+="$("$timer" "$program")"$'\n'
done
bare_ms=$(median <<<"${bare_times%$'\n'}")
maximised_ms=$(median <<<"${maximised_times%$'\n'}")
program_ms=$(median <<<"${program_times%$'\n'}")
printf 'bare Qt window      %7.1f ms (median of %d)\n' "$bare_ms" "$runs"
printf '  the same maximised %6.1f ms\n' "$maximised_ms"
printf 'Gravitationslinsen  %7.1f ms\n' "$program_ms"
awk -v p="$program_ms" -v b="$bare_ms" -v m="$maximised_ms" 'BEGIN {
    printf "start-up ratio      %7.2f x the bare window\n", p / b
    printf "                    %7.2f x the bare window maximised\n", p / m
}'
