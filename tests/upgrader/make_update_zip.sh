#!/bin/sh
# The update file of the upgrader's run: a zip holding the fixture application's new
# "data.txt", made with the host's zip tool.
set -e
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$(dirname "$out")"
printf 'new data\r\n' >"$work/data.txt"
rm -f "$out"
(cd "$work" && zip -q -X "$out" data.txt)
