#!/bin/sh
# Installs the Debian packages that building, running and testing need.
# Only packages that dpkg reports absent are installed; nothing happens when all are present.
set -eu

packages="
cmake make g++ pkg-config
qt6-base-dev qt6-base-dev-tools libgl-dev qt6-tools-dev qt6-l10n-tools
libfontconfig-dev ninja-build ccache
libgtest-dev libbenchmark-dev libhwy-dev libboost-dev
libwebp-dev qt6-charts-dev libqt6opengl6-dev libpng-dev qt6-translations-l10n
fonts-wine fonts-dejavu-core fonts-liberation2
xvfb xauth xdotool imagemagick openbox x11-utils
desktop-file-utils appstream dpkg-dev file
strace
libceres-dev
libfftw3-dev libcfitsio-dev libopenmpi-dev openmpi-bin
libxtst-dev
"

missing=""
for p in $packages; do
    if ! dpkg -s "$p" >/dev/null 2>&1; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
else
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing
