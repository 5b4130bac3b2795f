#!/bin/bash
# Runs the writer on a small text form and compares its file with bytes worked out by
# hand: version 1; value 19 = 40 (0x28) lands reversed at file offset 12 as 0x28 - 0x3D
# = 0xEB; value 20 = 0x0201 puts 0x01 at offset 8 (0xC4) and 0x02 at offset 7 (0xC5);
# every other byte is a zero byte stored as 0xC3.
set -euo pipefail
writer=$1
dir=$2
mkdir -p "$dir"
printf '# scene scenechangetime 40\r\n# BANNER OpenTime 513\r\n#skipped line 1\r\n' > "$dir/fix.txt"
"$writer" "$dir/fix.txt" "$dir/quorfix.dat" > /dev/null
{
  printf '\x01'
  for ((i = 1; i <= 88; i++)); do
    case $i in
      7) printf '\xC5' ;;
      8) printf '\xC4' ;;
      12) printf '\xEB' ;;
      *) printf '\xC3' ;;
    esac
  done
} > "$dir/expected.dat"
cmp "$dir/quorfix.dat" "$dir/expected.dat"
if "$writer" "$dir/missing.txt" "$dir/x.dat" 2> /dev/null; then
  echo "a missing text form must fail" >&2
  exit 1
fi
