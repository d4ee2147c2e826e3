#!/bin/bash
# Drives gravitationslinsen-render as a user would: good runs write a picture, bad input gets
# one line on stderr naming the problem, exit status 2, and leaves no file behind.
set -u
render="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect_error 'stderr pattern' args...
expect_error() {
    local pattern="$1"
    shift
    local stderr status
    stderr=$("$render" "$@" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 2 ] || fail "'$*' exited with $status, not 2"
    [ "$(printf '%s\n' "$stderr" | wc -l)" -eq 1 ] || fail "'$*' wrote more than one line: $stderr"
    [[ "$stderr" =~ $pattern ]] || fail "'$*' said '$stderr', expected /$pattern/"
}

convert -size 640x480 xc:red "$work/small.png"
printf 'not a picture' >"$work/text.png"
mkdir "$work/readonly" && chmod 555 "$work/readonly"

expect_error "unknown option '--bogus'" --bogus
expect_error "--lens needs two whole numbers: X from -340 to 340 and Y from -120 to 120" --lens 5
expect_error "X must be a whole number from -340 to 340, not 'abc'" --lens abc 0 -o "$work/o.png"
expect_error "X must be a whole number from -340 to 340, not '1.5'" --lens 1.5 0 -o "$work/o.png"
expect_error "X must be a whole number from -340 to 340, not '341'" --lens 341 0 -o "$work/o.png"
expect_error "Y must be a whole number from -120 to 120, not '-121'" --lens 0 -121 -o "$work/o.png"
expect_error "no output file given" --lens 0 0
expect_error "must end in .png or .bmp" -o "$work/o.jpg"
expect_error "cannot read source picture '.*missing.png'" --source "$work/missing.png" -o "$work/o.png"
expect_error "cannot read source picture '.*text.png'" --source "$work/text.png" -o "$work/o.png"
expect_error "is 640 x 480 pixels; it must be 700 x 400" --source "$work/small.png" -o "$work/o.png"
expect_error "cannot write '.*nodir/o.png'" -o "$work/nodir/o.png"
expect_error "--table takes no other options" --table --lens 0 0
expect_error "--source needs a picture file" --source
expect_error "unknown overlay 'grid'" --overlays marker,grid -o "$work/o.png"
if [ "$(id -u)" -ne 0 ]; then
    expect_error "cannot write '.*readonly/o.png'" -o "$work/readonly/o.png"
fi
[ ! -e "$work/o.png" ] || fail "a failed run left $work/o.png behind"

# A failed run leaves an existing output as it was; a good one replaces it whole.
printf 'old' >"$work/keep.png"
"$render" --source "$work/small.png" -o "$work/keep.png" 2>/dev/null
[ "$(cat "$work/keep.png")" = old ] || fail "a failed run changed an existing output"
"$render" --lens 340 120 -o "$work/keep.png" || fail "rendering to an existing file failed"
identify -format '%w x %h' "$work/keep.png" | grep -qx '700 x 400' || fail "output is not 700 x 400"

# Defaults: the start-up lens position and the built-in source picture.
"$render" -o "$work/default.bmp" || fail "rendering with defaults failed"
"$render" --lens -70 -70 -o "$work/explicit.bmp" || fail "rendering at -70 -70 failed"
cmp -s "$work/default.bmp" "$work/explicit.bmp" || fail "the default lens position is not -70 -70"
# The lens's own pixel, at (284, 134) for the start-up position, is black.
[ "$(convert "$work/default.bmp" -format '%[pixel:p{284,134}]' info:)" = "srgb(0,0,0)" ] \
    || fail "the lens's own pixel is not black"
[ "$(ls "$work" | grep -vc -E '^(small|text|keep|default|explicit)\.(png|bmp)$|^readonly$')" -eq 0 ] \
    || fail "temporary files left behind: $(ls "$work")"

# Overlays are drawn in the order given: after the ring, the marker's outer outlines are
# dotted, so the two orders differ; axes put silver through the view centre.
"$render" --lens 0 0 --overlays ring,marker -o "$work/ring-marker.png" || fail "overlays failed"
"$render" --lens 0 0 --overlays marker,ring -o "$work/marker-ring.png" || fail "overlays failed"
cmp -s "$work/ring-marker.png" "$work/marker-ring.png" && fail "overlay order makes no difference"
"$render" --lens 0 0 --overlays axes -o "$work/axes.png" || fail "axes failed"
[ "$(convert "$work/axes.png" -format '%[pixel:p{350,1}]' info:)" = "srgb(192,192,192)" ] \
    || fail "the axes are not silver at (350, 1)"
rm -f "$work"/ring-marker.png "$work"/marker-ring.png "$work"/axes.png

# The table: radius 0 to 600, NoValue at 0 and beyond 540.
table=$("$render" --table)
[ "$(printf '%s\n' "$table" | wc -l)" -eq 601 ] || fail "the table has not 601 lines"
for row in 0,-1000 1,570 11,9159 12,-6019 95,0 540,519 541,-1000 600,-1000; do
    printf '%s\n' "$table" | grep -qx "$row" || fail "the table lacks the row $row"
done

"$render" --help | grep -q -- '--lens X Y' || fail "--help does not describe --lens"

[ "$failures" -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
