#!/bin/sh
# Makes the archives of the minizip test with the host's zip tool: a small stored entry,
# a folder and a deflated 20000-byte entry; and a damaged copy (cut in half).
set -e
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/dir" "$out"
printf 'hello, archive\n' >"$work/hello.txt"
i=0
: >"$work/dir/big.txt"
while [ $i -lt 2000 ]; do printf '0123456789' >>"$work/dir/big.txt"; i=$((i + 1)); done
rm -f "$out/sample.zip"
(cd "$work" && zip -q -0 "$out/sample.zip" hello.txt && zip -q -9 "$out/sample.zip" dir/ dir/big.txt)
size=$(wc -c <"$out/sample.zip")
head -c $((size / 2)) "$out/sample.zip" >"$out/damaged.zip"
