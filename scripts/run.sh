#!/bin/bash
# The project's run command: installs what is missing, builds the host and x86_64 presets,
# writes the demo data set and the client's registry values into a Wine prefix of its own
# (build/run/wineprefix), and starts the demo server (q7demoserver.exe) and quorvel.exe
# with the developer switch, windowed, in a private network namespace like the tests'.
# The demo server picks the port; it becomes the client's "Port Normal". Log in with any
# ID of 1 to 12 letters and the password "demo".
# With a display the client runs on it until it ends. Without one (or with Q7_RUN_XVFB=1)
# it runs under an Xvfb of its own, scripted with xdotool: it waits for the server list,
# clicks the first row, types the ID and password and Enter, and has the client take its
# own pictures of the list, the login box and the main menu (build/run/shots/list.bmp,
# box.bmp, menu.bmp; a screen capture a second beside them as screen_NN.png). Lines of
# the demo server: build/run/demoserver.log; the client's messages: build/run/client.log.
# Q7_RUN_NO_BUILD=1 skips set-up and build (the test command has built everything);
# Q7_RUN_CHECK=1 makes the scripted run fail when a step is not reached;
# Q7_RUN_MENU_GOLDEN=<bmp> makes it fail when the menu's picture differs from that one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/wine-paths.sh
run=$root/build/run
export WINEPREFIX="$run/wineprefix" WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ "${1:-}" != "--inside" ]; then
  if [ -z "${Q7_RUN_NO_BUILD:-}" ]; then
    scripts/setup.sh
    scripts/build.sh host x86_64
  fi
  for f in build/x86_64/bin/quorvel.exe build/x86_64/bin/q7demoserver.exe build/host/bin/demodata; do
    [ -f "$f" ] || { echo "run: this build has no $f" >&2; exit 1; }
  done
  # A wineserver of the run's prefix left outside the namespace would make the programs
  # inside it hang.
  "$Q7_WINESERVER" -k 2>/dev/null || true
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo -E)
  exec "${as_root[@]}" unshare --net -- "$0" --inside "$@"
fi
shift
. scripts/netns.sh

export LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8
rm -rf "$run/shots"
mkdir -p "$run/client" "$run/shots"
# A machine without a sound card plays into ALSA's null device, as the tests do.
if [ ! -e /dev/snd ]; then
  printf '</usr/share/alsa/alsa.conf>\npcm.!default { type null }\n' >"$run/asound.conf"
  export ALSA_CONFIG_PATH="$run/asound.conf"
fi

# The demo data set beside the programs.
build/host/bin/demodata "$run/client"
cp build/x86_64/bin/quorvel.exe build/x86_64/bin/q7demoserver.exe build/x86_64/bin/*.dll "$run/client/"

xvfb_pid=""
server_pid=""
client_pid=""
cleanup() {
  if [ -n "$client_pid" ]; then kill "$client_pid" 2>/dev/null || true; fi
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  "$Q7_WINESERVER" -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
headless=""
if [ -z "${DISPLAY:-}" ] || [ -n "${Q7_RUN_XVFB:-}" ]; then
  headless=1
  unset DISPLAY
  for n in $(seq 120 199); do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
    Xvfb ":$n" -screen 0 1024x768x16 -nolisten tcp >"$run/xvfb.log" 2>&1 &
    xvfb_pid=$!
    sleep 1
    if kill -0 "$xvfb_pid" 2>/dev/null; then export DISPLAY=":$n"; break; fi
    xvfb_pid=""
  done
  [ -n "${DISPLAY:-}" ] || { echo "run: no display and Xvfb did not start" >&2; exit 1; }
fi

# The prefix, made once, with the Korean font standing in for the client's face.
if [ ! -f "$WINEPREFIX/.q7-ready" ]; then
  echo "run: making the Wine prefix $WINEPREFIX"
  "$Q7_WINE" wineboot -i >"$run/wineboot.log" 2>&1
  for face in "굴림체" "GulimChe"; do
    "$Q7_WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d "NanumGothicCoding" /f >/dev/null 2>&1
  done
  "$Q7_WINESERVER" -w
  touch "$WINEPREFIX/.q7-ready"
fi
# DirectDraw presents through GDI, so a screen capture of the X display shows the frames.
if [ ! -f "$WINEPREFIX/.q7-renderer" ]; then
  "$Q7_WINE" reg add 'HKCU\Software\Wine\Direct3D' /v renderer /d no3d /f >/dev/null 2>&1
  touch "$WINEPREFIX/.q7-renderer"
fi

cd "$run/client"
# The demo server first: the client reads its port from the registry at start-up.
rm -f port.txt
"$Q7_WINE" q7demoserver.exe -portfile port.txt >"$run/demoserver.log" 2>&1 &
server_pid=$!
for _ in $(seq 1 300); do
  [ -s port.txt ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
port=$(tr -dc '0-9' <port.txt 2>/dev/null || true)
[ -n "$port" ] || { echo "run: the demo server did not start:" >&2; cat "$run/demoserver.log" >&2; exit 1; }
echo "run: demo server on port $port (pid $server_pid)"

# The client's registry values: its folder, the language and the demo server's port.
key='HKLM\Software\Q7Daveda\Quorvel Daveda V1.5'
winpath="Z:$(echo "$run/client" | sed 's#/#\\#g')"
"$Q7_WINE" reg add "$key" /v PATH /d "$winpath" /f >/dev/null 2>&1
"$Q7_WINE" reg add "$key" /v Language /t REG_DWORD /d 0 /f >/dev/null 2>&1
"$Q7_WINE" reg add "$key" /v "Port Normal" /t REG_DWORD /d "$port" /f >/dev/null 2>&1

args=("1 1" demo tester demo 0123456789abcdef01234567 /vorbinex)
if [ -z "$headless" ]; then
  echo "run: starting the game client; log in with any ID of 1 to 12 letters and the password \"demo\""
  "$Q7_WINE" quorvel.exe "${args[@]}" || true
  exit 0
fi

# Headless: no box may wait for a click; the client writes them to standard error.
export Q7_HEADLESS=1
"$Q7_WINE" quorvel.exe "${args[@]}" 2>"$run/client.log" &
client_pid=$!
seconds=${Q7_RUN_SECONDS:-90}
(
  for i in $(seq -w 1 "$seconds"); do
    sleep 1
    import -window root "$run/shots/screen_$i.png" 2>/dev/null || true
    kill -0 "$client_pid" 2>/dev/null || break
  done
) &
capture_pid=$!
failed=""
. "$root/scripts/runsteps.sh"
result=0
run_login_steps || result=$?
case $result in
  0) echo "run: logged in; the list, the login box and the menu are in $run/shots" ;;
  2) echo "run: the scripted login went as far as this build's screens go" ;;
  *) failed=1 ;;
esac
kill "$capture_pid" 2>/dev/null || true
wait "$capture_pid" 2>/dev/null || true
kill "$client_pid" 2>/dev/null || true
wait "$client_pid" 2>/dev/null || true
client_pid=""
echo "run: the demo server's lines ($run/demoserver.log):"
cat "$run/demoserver.log" || true
echo "run: the client's messages ($run/client.log):"
cat "$run/client.log" || true
if [ -n "$failed" ] && [ -n "${Q7_RUN_CHECK:-}" ]; then exit 1; fi
exit 0
