#!/bin/sh
# Runs a test inside a throw-away secret store: a private session bus with a
# gnome-keyring whose keyrings live in a temporary folder, unlocked with a
# fixed password. The user's own keyring is never reached.
set -u
home=$(mktemp -d)
mkdir -m 0700 "$home/runtime"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime"

status=0
KELVORA_KEYRING_SESSION="$home" dbus-run-session -- sh -c '
    printf kelvora-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    KELVORA_SECRET_STORE_SESSION=1 "$@"' sh "$@" || status=$?

# Keyring daemons started on the bus's demand outlive it and would keep the
# output open; end exactly those of this session.
for environ in /proc/[0-9]*/environ; do
    if grep -qzx "KELVORA_KEYRING_SESSION=$home" "$environ" 2>/dev/null; then
        pid=${environ#/proc/}
        kill "${pid%/environ}" 2>/dev/null || true
    fi
done
rm -rf "$home"
exit $status
