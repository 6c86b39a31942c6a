#!/bin/sh
# Installs the build tree into a temporary prefix and checks that everything a
# desktop needs is there, valid, and that the programs and the metadata name
# the same version. Arguments: the build folder, the expected version.
set -eu
build=$1
version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

for file in \
    bin/kelvora \
    bin/kelvora-cli \
    share/kelvora/kelvora.dat \
    share/applications/org.orvanti.Kelvora.desktop \
    share/metainfo/org.orvanti.Kelvora.metainfo.xml \
    share/mime/packages/org.orvanti.Kelvora.xml \
    share/icons/hicolor/scalable/apps/org.orvanti.Kelvora.svg \
    share/icons/hicolor/16x16/apps/org.orvanti.Kelvora.png \
    share/icons/hicolor/22x22/apps/org.orvanti.Kelvora.png \
    share/icons/hicolor/24x24/apps/org.orvanti.Kelvora.png \
    share/icons/hicolor/32x32/apps/org.orvanti.Kelvora.png \
    share/icons/hicolor/48x48/apps/org.orvanti.Kelvora.png \
    share/icons/hicolor/64x64/apps/org.orvanti.Kelvora.png \
    share/icons/hicolor/128x128/apps/org.orvanti.Kelvora.png \
    share/doc/kelvora/copyright \
    share/doc/kelvora/LICENSE \
    share/doc/kelvora/help/topic-2.html; do
    [ -s "$prefix/$file" ] || fail "$file is missing"
done
ls "$prefix"/share/kelvora/samples/*.kvl >/dev/null 2>&1 || fail "no sample leagues"
# The chart windows' module, in the program's library folder.
[ -n "$(find "$prefix" -path "*/kelvora/kelvora-charts.so")" ] || fail "kelvora-charts.so is missing"
grep -q '^License: GPL-3.0-or-later$' "$prefix/share/doc/kelvora/copyright" || fail "copyright names no licence"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
    "$prefix/share/metainfo/org.orvanti.Kelvora.metainfo.xml" || fail "metainfo names no licence"

# Each icon is a PNG of the size its folder names.
for icon in "$prefix"/share/icons/hicolor/*x*/apps/org.orvanti.Kelvora.png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    actual=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$icon")
    [ "$actual" = "$size" ] || fail "$icon is $actual"
done

desktop-file-validate "$prefix/share/applications/org.orvanti.Kelvora.desktop" || fail "desktop file"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.orvanti.Kelvora.metainfo.xml" \
    >/dev/null || fail "metainfo"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/org.orvanti.Kelvora.metainfo.xml" \
    || fail "metainfo does not name version $version"

# The desktop finds the league type through the installed MIME package.
update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
[ -f "$prefix/share/mime/application/x-kelvora-league.xml" ] || fail "league MIME type not compiled"
grep -q '^MimeType=application/x-kelvora-league;$' "$prefix/share/applications/org.orvanti.Kelvora.desktop" \
    || fail "desktop file does not open league files"

# Where GIO is installed, ask it as a file manager would: which type a league
# file has and which program opens it.
if command -v gio >/dev/null 2>&1 && command -v update-desktop-database >/dev/null 2>&1; then
    update-desktop-database "$prefix/share/applications" || fail "update-desktop-database"
    sample=$(ls "$prefix"/share/kelvora/samples/*.kvl | head -n 1)
    export XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/config"
    type=$(PATH="$prefix/bin:$PATH" gio info -a standard::content-type "$sample" | sed -n 's/^ *standard::content-type: //p')
    [ "$type" = "application/x-kelvora-league" ] || fail "a league file is taken for '$type'"
    PATH="$prefix/bin:$PATH" gio mime application/x-kelvora-league \
        | grep -q '^Default application .*org.orvanti.Kelvora.desktop$' || fail "league files do not open in Kelvora"
fi

gui=$("$prefix/bin/kelvora" --version)
cli=$("$prefix/bin/kelvora-cli" --version)
[ "$gui" = "$cli" ] || fail "kelvora says '$gui', kelvora-cli says '$cli'"
case "$gui" in
    "Kelvora $version Build "[0-9][0-9][0-9][0-9]) ;;
    *) fail "kelvora --version says '$gui', not version $version" ;;
esac

# The installed tool finds its reference data in share/kelvora and forecasts
# an installed sample with it.
sample=$(ls "$prefix"/share/kelvora/samples/*.kvl | head -n 1)
"$prefix/bin/kelvora-cli" forecast --all "$sample" 2>"$prefix/forecast.err" | grep -q '"homeWinPct"' \
    || fail "the installed kelvora-cli does not forecast: $(cat "$prefix/forecast.err")"

[ $failed -eq 0 ] && echo "install into a temporary prefix: complete"
exit $failed
