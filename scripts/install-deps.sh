#!/bin/sh
# Installs every Debian package that building, running and testing Kelvora
# needs. Silent when everything is present already.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config ccache
qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-tools-dev qt6-tools-dev-tools
qt6-l10n-tools qt6-translations-l10n
qtkeychain-qt6-dev libgcrypt20-dev libfontconfig-dev libcpp-httplib-dev libmicrohttpd-dev libeigen3-dev
libgtest-dev libgmock-dev libbenchmark-dev clang clang-format libclang-rt-14-dev lld
xvfb xauth imagemagick xdotool gnome-keyring dbus trayer openbox python3
desktop-file-utils appstream shared-mime-info dpkg-dev nginx-light"

missing=""
for package in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    case "$status" in
        "install ok installed") ;;
        *) missing="$missing $package" ;;
    esac
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=120 update -qq
# shellcheck disable=SC2086
$SUDO apt-get -o DPkg::Lock::Timeout=120 install -y -qq --no-install-recommends $missing >/dev/null
