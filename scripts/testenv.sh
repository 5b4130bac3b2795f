#!/bin/bash
# testenv.sh COMMAND [ARG ...]
# Runs COMMAND in the test environment: a private network namespace (loopback plus a
# veth end carrying 127.0.0.2/32, nothing else reachable), Xvfb 800x600x16, the Korean
# locale, the tests' own Wine prefix with a persistent wineserver, and ALSA's null device.
# Exits with COMMAND's status.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko installer at start-up
. "$root/scripts/wine-paths.sh"
WINE=$Q7_WINE
WINESERVER=$Q7_WINESERVER

if [ "${1:-}" != "--inside" ]; then
  [ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG ...]" >&2; exit 2; }
  mkdir -p "$build"
  # A wineserver of this prefix left outside the namespace would make the programs
  # inside it hang.
  "$WINESERVER" -k 2>/dev/null || true
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo -E)
  exec "${as_root[@]}" unshare --net -- "$0" --inside "$@"
fi
shift

# --- network: loopback, and 127.0.0.2 on an interface that is not loopback
. "$root/scripts/netns.sh"

# --- locale and sound
export LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8
mkdir -p "$build/testenv"
cat > "$build/testenv/asound.conf" <<'ALSA'
</usr/share/alsa/alsa.conf>
pcm.!default { type null }
ALSA
export ALSA_CONFIG_PATH="$build/testenv/asound.conf"

# --- display
xvfb_pid=""
wineserver_up=""
cleanup() {
  if [ -n "$wineserver_up" ]; then "$WINESERVER" -k 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

# Another run may take a display at the same moment: on a clash, try the next one.
display=""
for n in $(seq 90 199); do
  if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
  Xvfb ":$n" -screen 0 800x600x16 -nolisten tcp >"$build/testenv/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then xvfb_pid=""; break; fi
    if [ -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
    sleep 0.1
  done
  [ -n "$display" ] && break
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""; fi
done
[ -n "$display" ] || { echo "testenv: Xvfb did not start" >&2; cat "$build/testenv/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

# --- Wine: one prefix for the tests, made once; one server for the whole run
# Runs a Wine set-up step with its output in a log of its own, shown when the step fails.
wine_step() {
  local log=$1
  shift
  "$@" </dev/null >"$log" 2>&1 && return 0
  local status=$?
  echo "testenv: '$*' failed with status $status; its output:" >&2
  cat "$log" >&2
  return $status
}
reg_log="$build/testenv/wine-reg.log"
mkdir -p "$WINEPREFIX"
if [ ! -f "$WINEPREFIX/.q7-ready" ]; then
  # The first boot runs on a server of its own that ends with it: booting a new prefix
  # under the persistent server leaves two service managers, and COM's object table
  # (needed by DirectShow) never answers.
  echo "testenv: making the Wine prefix $WINEPREFIX"
  wine_step "$build/testenv/wine-init.log" "$WINE" wineboot -i
  # The client's texts use GulimChe; the Korean monospace font stands in for it.
  for face in "굴림체" "GulimChe"; do
    wine_step "$reg_log" "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "NanumGothicCoding" /f
  done
  # DirectDraw presents through GDI (no 3-D renderer), so a test can read back what a
  # window shows.
  wine_step "$reg_log" "$WINE" reg add 'HKCU\Software\Wine\Direct3D' /v renderer /d no3d /f
  "$WINESERVER" -w
  touch "$WINEPREFIX/.q7-ready" "$WINEPREFIX/.q7-renderer"
fi
"$WINESERVER" -p
wineserver_up=1
if [ ! -f "$WINEPREFIX/.q7-renderer" ]; then
  wine_step "$reg_log" "$WINE" reg add 'HKCU\Software\Wine\Direct3D' /v renderer /d no3d /f
  touch "$WINEPREFIX/.q7-renderer"
fi
# Windows are not left to a window manager (none runs on the Xvfb): a managed window
# that is hidden or destroyed waits two seconds for a withdrawn state nobody sets.
if [ ! -f "$WINEPREFIX/.q7-unmanaged" ]; then
  wine_step "$reg_log" "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
  touch "$WINEPREFIX/.q7-unmanaged"
fi
# Start Wine's resident system processes now, detached from every pipe: started by a
# test they would inherit ctest's pipes and keep it waiting after the test ended. They
# keep this step's log open, so it has one of its own.
wine_step "$build/testenv/wineboot.log" "$WINE" wineboot

set +e
"$@"
status=$?
set -e
exit $status
