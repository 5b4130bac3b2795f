#!/bin/bash
# fuzzrun.sh BINARY CORPUS ARTIFACTS [--dict FILE] INPUTDIR...
# One libFuzzer target's bounded run (ctest's fuzz_<target>, which scripts/fuzz.sh also
# runs): every file of the input folders (the writers' seeds, the inputs kept in
# tests/fuzz/<target>) is replayed once; then the target fuzzes for Q7_FUZZ_SECONDS
# (default 5) with Q7_FUZZ_JOBS workers (default 1), starting from those inputs and from
# what earlier runs kept in CORPUS. A crash, leak, time-out or sanitizer report fails the
# run; the input that caused it is left in ARTIFACTS.
set -euo pipefail
[ $# -ge 4 ] || { echo "usage: $0 BINARY CORPUS ARTIFACTS [--dict FILE] INPUTDIR..." >&2; exit 2; }
bin=$1 corpus=$2 artifacts=$3
shift 3
dict=()
if [ "$1" = --dict ]; then
  dict=(-dict="$2")
  shift 2
fi
seconds=${Q7_FUZZ_SECONDS:-5}
jobs=${Q7_FUZZ_JOBS:-1}
mkdir -p "$corpus" "$artifacts"

inputs=()
for d in "$@"; do
  if [ -d "$d" ]; then inputs+=("$d"); fi
done
files=()
if [ ${#inputs[@]} -gt 0 ]; then
  mapfile -d '' files < <(find "${inputs[@]}" -maxdepth 1 -type f ! -name '.*' -print0 | sort -z)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "fuzzrun: no seeds or kept inputs in $*" >&2
  exit 1
fi

common=(-timeout=10 -rss_limit_mb=2048 -max_len=24000 -artifact_prefix="$artifacts/" "${dict[@]}")
echo "fuzzrun: replaying ${#files[@]} inputs"
if ! "$bin" "${common[@]}" "${files[@]}" > "$artifacts/replay.log" 2>&1; then
  cat "$artifacts/replay.log"
  echo "fuzzrun: a seed or kept input fails (log above)" >&2
  exit 1
fi

parallel=()
if [ "$jobs" -gt 1 ]; then parallel=(-fork="$jobs"); fi
echo "fuzzrun: fuzzing for ${seconds} s with ${jobs} worker(s)"
if ! "$bin" "${common[@]}" "${parallel[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    "$corpus" "${inputs[@]}" > "$artifacts/fuzz.log" 2>&1; then
  grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)' "$artifacts/fuzz.log" | tail -n 60
  echo "fuzzrun: the target failed; the input is in $artifacts (keep it in tests/fuzz/<target> once fixed)" >&2
  exit 1
fi
grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "$artifacts/fuzz.log" || true
echo "fuzzrun: corpus $(find "$corpus" -type f | wc -l) inputs"
