# Sourced by the test command. stage NAME COMMAND [ARG ...] runs one stage and keeps its
# wall time; print_stage_times prints them all (also after a failed stage), so that a
# change that costs minutes shows in the command's own output.
q7_stage_names=()
q7_stage_secs=()
q7_stage_rcs=()

q7_now() { date +%s.%N; }

stage() {
  local name=$1
  shift
  local start rc=0
  start=$(q7_now)
  "$@" || rc=$?
  q7_stage_names+=("$name")
  q7_stage_secs+=("$(awk -v a="$start" -v b="$(q7_now)" 'BEGIN { printf "%.1f", b - a }')")
  q7_stage_rcs+=("$rc")
  return $rc
}

print_stage_times() {
  [ ${#q7_stage_names[@]} -gt 0 ] || return 0
  echo
  echo "Stage times (wall clock, $(nproc) cores):"
  local i
  for i in "${!q7_stage_names[@]}"; do
    local mark=""
    [ "${q7_stage_rcs[$i]}" = 0 ] || mark="  (failed: status ${q7_stage_rcs[$i]})"
    printf '  %-24s %8s s%s\n' "${q7_stage_names[$i]}" "${q7_stage_secs[$i]}" "$mark"
  done
  printf '%s\n' "${q7_stage_secs[@]}" | awk '{ t += $1 } END { printf "  %-24s %8.1f s\n", "total", t }'
}
