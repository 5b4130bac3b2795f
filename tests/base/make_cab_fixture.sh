#!/bin/sh
# make_cab_fixture.sh OUT_DIR
# Packs a small tree with sub-folders into OUT_DIR/tree.cab with the system's cabinet
# packer (gcab, compressed); the packed files stay in OUT_DIR/src for comparison.
set -eu
out=$1
rm -rf "$out/src" "$out/tree.cab"
mkdir -p "$out/src/sub/dir"
printf 'alpha in a sub-folder\r\n' > "$out/src/sub/dir/a.txt"
printf 'the new top file\r\n' > "$out/src/top.txt"
# Several compressed blocks of 32 KB.
seq 1 30000 > "$out/src/big.txt"
cd "$out/src"
gcab -c -z ../tree.cab sub/dir/a.txt top.txt big.txt
