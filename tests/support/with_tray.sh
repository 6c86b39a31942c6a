#!/bin/sh
# Runs a test on a private X server that has a system tray: Xvfb, a window
# manager when one is installed (minimizing needs one), and trayer. The test
# is told to expect the tray (KELVORA_EXPECT_TRAY=1) so that it fails rather
# than skips when the tray does not come up.
set -u
home=$(mktemp -d)
mkdir -m 0700 "$home/runtime"
export XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"

Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp 5>"$home/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$home/display" ] && break
    sleep 0.05
done
export DISPLAY=":$(cat "$home/display")"

pids=""
if command -v openbox >/dev/null 2>&1; then
    openbox >/dev/null 2>&1 &
    pids="$pids $!"
fi
trayer --edge top --align right --widthtype pixel --width 100 >/dev/null 2>&1 &
pids="$pids $!"

# Under LeakSanitizer: libdbus's own buffer is the one allocation let go.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-dbus.supp"

status=0
KELVORA_EXPECT_TRAY=1 QT_QPA_PLATFORM=xcb "$@" || status=$?

# shellcheck disable=SC2086
kill $pids 2>/dev/null
kill "$xvfb" 2>/dev/null
wait 2>/dev/null
rm -rf "$home"
exit $status
