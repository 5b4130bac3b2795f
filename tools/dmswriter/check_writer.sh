#!/bin/bash
# Runs the writer program: a good description gives the file with its ticks at the
# record's offset (72-byte header, then the frame record, ticks at +104); a bad one is
# reported with its line number, leaves no output and no temporary, and keeps an older
# output as it was.
set -euo pipefail
writer=$1
dir=$2
rm -rf "$dir"
mkdir -p "$dir"
printf 'dms 16 t.dms\n# a frame\nframe 2 2 0 0 rect 1 ticks 5\n' > "$dir/good.txt"
"$writer" "$dir/good.txt" "$dir/good.dms"
[ "$(stat -c %s "$dir/good.dms")" = 212 ] || { echo "good.dms has the wrong size" >&2; exit 1; }
[ "$(od -An -tu4 -j176 -N4 "$dir/good.dms" | tr -d ' ')" = 5 ] || { echo "ticks not written" >&2; exit 1; }

printf 'dms 16 t.dms\n\nframe 2 2 0 0 rect 1 speed 5\n' > "$dir/bad.txt"
for out in "$dir/new.dms" "$dir/good.dms"; do
  cp "$dir/good.dms" "$dir/before.dms"
  if "$writer" "$dir/bad.txt" "$out" 2> "$dir/err.txt"; then
    echo "a bad description must fail" >&2
    exit 1
  fi
  grep -q "bad.txt:3: unknown frame option 'speed'" "$dir/err.txt" || { cat "$dir/err.txt" >&2; exit 1; }
  [ ! -e "$out.part" ] || { echo "temporary left behind" >&2; exit 1; }
done
[ ! -e "$dir/new.dms" ] || { echo "output left behind" >&2; exit 1; }
cmp "$dir/good.dms" "$dir/before.dms"

if "$writer" "$dir/good.txt" "$dir/good.dms/inside.dms" 2> /dev/null; then
  echo "an unwritable output must fail" >&2
  exit 1
fi
