#!/bin/bash
# Fetches Debian's zlib source package with apt (a private deb-src list beside the build,
# the system's own sources untouched) and builds minizip's unzip reader (contrib/minizip:
# unzip.c, ioapi.c, iowin32.c) for both MinGW architectures against MinGW's zlib
# (libz-mingw-w64-dev). Result: build/deps/minizip/<triple>/{include/minizip,lib}.
# Does nothing when both libraries are there. Run by scripts/setup.sh (as root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/build/deps"
out="$deps/minizip"
triples=(x86_64-w64-mingw32 i686-w64-mingw32)

missing=0
for t in "${triples[@]}"; do
  [ -f "$out/$t/lib/libminizip.a" ] || missing=1
done
[ $missing -eq 1 ] || exit 0

apt_dir="$deps/apt"
src_dir="$deps/src"
mkdir -p "$apt_dir/lists/partial" "$src_dir"
# The system's Debian sources, as source entries; the main archive only (the source of
# the security archive may be newer than the binary packages the build links).
: >"$apt_dir/sources.sources"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  awk -v RS= -v ORS='\n\n' '/debian/ && !/security/' "$f" | sed -e 's/^Types: deb$/Types: deb-src/' >>"$apt_dir/sources.sources"
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | grep -v security | sed -e 's/^deb /deb-src /' >"$apt_dir/sources.list" || true
else
  : >"$apt_dir/sources.list"
fi
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "APT::Sandbox::User=root")
mkdir -p "$apt_dir/parts"
cp "$apt_dir/sources.sources" "$apt_dir/parts/debian.sources"

if ! ls "$src_dir"/zlib_*.orig.tar.* >/dev/null 2>&1; then
  echo "minizip: fetching the zlib source package"
  apt-get "${apt_opts[@]}" update -q >"$deps/apt-update.log" 2>&1 || { cat "$deps/apt-update.log" >&2; exit 1; }
  (cd "$src_dir" && apt-get "${apt_opts[@]}" source --download-only zlib >"$deps/apt-source.log" 2>&1) ||
    { cat "$deps/apt-source.log" >&2; exit 1; }
fi
tarball=$(ls "$src_dir"/zlib_*.orig.tar.* | head -n 1)
rm -rf "$src_dir/tree"
mkdir -p "$src_dir/tree"
tar -xf "$tarball" -C "$src_dir/tree" --strip-components=1
mz="$src_dir/tree/contrib/minizip"

for t in "${triples[@]}"; do
  echo "minizip: building for $t"
  obj="$deps/minizip-obj/$t"
  rm -rf "$obj"
  mkdir -p "$obj" "$out/$t/lib" "$out/$t/include/minizip"
  for c in unzip ioapi iowin32; do
    "$t-gcc-posix" -O2 -Wno-implicit-function-declaration -I"$mz" -c "$mz/$c.c" -o "$obj/$c.o"
  done
  rm -f "$out/$t/lib/libminizip.a"
  "$t-ar" rcs "$out/$t/lib/libminizip.a" "$obj"/*.o
  cp "$mz/unzip.h" "$mz/ioapi.h" "$mz/iowin32.h" "$out/$t/include/minizip/"
done
