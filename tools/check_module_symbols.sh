#!/bin/sh
# usage: check_module_symbols.sh MODULE PROGRAM
# The symbols the module takes from outside itself must be defined by the
# program that loads it or by a library the module names; lists those that are
# not and fails.
set -eu
module=$1
program=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
nm -D --undefined-only "$module" | awk '$1 == "U" { print $2 }' | sed 's/@.*//' | sort -u >"$tmp/needed"
{
    nm -D --defined-only "$program"
    for library in $(ldd "$module" | awk '/=>/ && $3 ~ /^\// { print $3 }'); do
        nm -D --defined-only "$library"
    done
} | awk '{ print $3 }' | sed 's/@.*//' | sort -u >"$tmp/defined"
missing=$(comm -23 "$tmp/needed" "$tmp/defined")
if [ -n "$missing" ]; then
    echo "$(basename "$module") needs what $(basename "$program") does not hold:"
    echo "$missing" | c++filt
    exit 1
fi
echo "$(basename "$module"): all $(wc -l <"$tmp/needed") symbols it takes are defined"
