#!/bin/bash
# The desktop entry and the AppStream metainfo as kept in the source tree: both validators
# accept them without complaint, both carry the application's id, and the metainfo's newest
# release is the project's version.
set -u
dir="$1"
version="$2"
id=de.gravitationslinsen.Gravitationslinsen
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# desktop-file-validate passes warnings with status 0. Only hints may remain: the one it gives
# is that Education and Science are both main categories, which is meant.
report=$(desktop-file-validate "$dir/$id.desktop" 2>&1) || fail "desktop-file-validate: $report"
complaints=$(printf '%s\n' "$report" | grep -v -e ': hint: ' -e '^$')
[ -z "$complaints" ] || fail "desktop-file-validate complains: $complaints"

# --strict fails on warnings and infos too, not only on errors; a file name that does not
# match the id is one of them.
report=$(appstreamcli validate --no-net --strict "$dir/$id.metainfo.xml" 2>&1) \
    || fail "appstreamcli validate: $report"

# One id names both files: the desktop entry is found from the metainfo by <id>.desktop.
metainfo_id=$(grep -o -m1 '<id>[^<]*</id>' "$dir/$id.metainfo.xml" | sed 's/<[^>]*>//g')
[ "$metainfo_id" = "$id" ] || fail "the metainfo's id is '$metainfo_id', its file is named $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$dir/$id.metainfo.xml" \
    || fail "the metainfo does not launch $id.desktop"

newest=$(grep -o -m1 '<release [^>]*version="[^"]*"' "$dir/$id.metainfo.xml" \
    | sed 's/.*version="\([^"]*\)"/\1/')
[ "$newest" = "$version" ] \
    || fail "the newest release in the metainfo is '$newest', the project is at $version"

# One licence everywhere: the GNU GPL, version 3 or later.
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$dir/$id.metainfo.xml" \
    || fail "the metainfo does not name GPL-3.0-or-later"
grep -q '^License: GPL-3.0-or-later$' "$dir/copyright" \
    || fail "the package's copyright file does not name GPL-3.0-or-later"
head -3 "$dir/../LICENSE" | grep -q 'GNU GENERAL PUBLIC LICENSE' \
    && grep -q 'Version 3, 29 June 2007' "$dir/../LICENSE" \
    || fail "LICENSE is not the GNU GPL version 3"

[ "$failures" -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
