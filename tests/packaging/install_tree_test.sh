#!/bin/bash
# Installs the build into a fresh prefix, as `cmake --install` does for a user, and checks the
# desktop integration there: the executables in bin/, the desktop entry that starts one of them
# with an icon of the theme, the metainfo that finds the desktop entry, and theme icons of the
# sizes their folders promise, the small one the program's own icon pixel for pixel.
set -u
build="$1"
icon_ico="$2"
id=de.gravitationslinsen.Gravitationslinsen
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$prefix" >/dev/null; then
    echo "FAIL: cmake --install failed"
    exit 1
fi

for program in gravitationslinsen gravitationslinsen-render gravitationslinsen-labor; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$desktop" ] || fail "share/applications/$id.desktop is not installed"
[ -f "$metainfo" ] || fail "share/metainfo/$id.metainfo.xml is not installed"

# What the menu starts and shows must be in the tree.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$prefix/bin/${exec_line%% *}" ] || fail "Exec=$exec_line names no installed program"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")

hicolor="$prefix/share/icons/hicolor"
for size in 32 128; do
    icon="$hicolor/${size}x${size}/apps/$icon_name.png"
    if [ -f "$icon" ]; then
        file -b "$icon" | grep -q "^PNG image data, $size x $size," \
            || fail "${size}x${size}/apps/$icon_name.png is $(file -b "$icon")"
    else
        fail "no ${size}x${size} theme icon named '$icon_name' (Icon= of the desktop entry)"
    fi
done
small="$hicolor/32x32/apps/$icon_name.png"
if [ -f "$small" ]; then
    frame=$(identify -format '%p %w %h\n' "$icon_ico" \
        | awk '$2 == 32 && $3 == 32 {print $1; exit}')
    differing=$(compare -metric AE "${icon_ico}[${frame:-0}]" "$small" null: 2>&1)
    [ "$differing" = 0 ] || fail "the 32 x 32 theme icon differs from $icon_ico: $differing"
fi

report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"

# The lab: its entry starts it and names its theme icons.
lab_desktop="$prefix/share/applications/de.gravitationslinsen.Labor.desktop"
if [ -f "$lab_desktop" ]; then
    lab_exec=$(sed -n 's/^Exec=//p' "$lab_desktop")
    [ -x "$prefix/bin/${lab_exec%% *}" ] || fail "the lab's Exec=$lab_exec names no installed program"
    lab_icon=$(sed -n 's/^Icon=//p' "$lab_desktop")
    for size in 32 48 64 128 256; do
        file -b "$hicolor/${size}x${size}/apps/$lab_icon.png" 2>/dev/null \
            | grep -q "^PNG image data, $size x $size," \
            || fail "no ${size}x${size} theme icon named '$lab_icon' for the lab"
    done
else
    fail "share/applications/de.gravitationslinsen.Labor.desktop is not installed"
fi
# validate-tree also follows the metainfo's launchable to the installed desktop entry.
report=$(appstreamcli validate-tree --no-net --strict "$prefix" 2>&1) \
    || fail "appstreamcli validate-tree: $report"

[ "$failures" -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
