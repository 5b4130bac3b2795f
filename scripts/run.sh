#!/bin/bash
# The project's run command: installs what is missing, builds the host and x86_64 presets,
# writes the demo data set and the client's registry values into a Wine prefix of its own
# (build/run/wineprefix) and starts quorvel.exe with the developer switch, windowed with an
# 800x600 client area, on the user's display. Without a display it runs under an Xvfb of
# its own for Q7_RUN_SECONDS (default 20) and saves what the screen showed every second
# as build/run/shots/screen_NN.png; the client's own Print Screen pictures land in
# build/run/client/screen_shot/. The program stops at the server-select screen, which this
# build does not have yet ("Scene 3 is not in this build").
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/wine-paths.sh
scripts/setup.sh
scripts/build.sh host x86_64
client=build/x86_64/bin/quorvel.exe
if [ ! -f "$client" ]; then
  echo "run: this build has no game client (quorvel.exe)" >&2
  exit 1
fi
run=$PWD/build/run
export WINEPREFIX="$run/wineprefix" WINEDEBUG=${WINEDEBUG:--all}
export LANG=ko_KR.UTF-8 LC_ALL=ko_KR.UTF-8
mkdir -p "$run/client" "$run/shots"
# A machine without a sound card plays into ALSA's null device, as the tests do.
if [ ! -e /dev/snd ]; then
  printf '</usr/share/alsa/alsa.conf>\npcm.!default { type null }\n' >"$run/asound.conf"
  export ALSA_CONFIG_PATH="$run/asound.conf"
fi

# The demo data set beside the program.
build/host/bin/demodata "$run/client"
cp build/x86_64/bin/quorvel.exe build/x86_64/bin/*.dll "$run/client/"

xvfb_pid=""
cleanup() {
  "$Q7_WINESERVER" -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
headless=""
if [ -z "${DISPLAY:-}" ]; then
  headless=1
  for n in $(seq 120 199); do
    [ -e "/tmp/.X$n-lock" ] && continue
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
# The client's registry values: its folder and the language.
key='HKLM\Software\Q7Daveda\Quorvel Daveda V1.5'
winpath="Z:$(echo "$run/client" | sed 's#/#\\#g')"
"$Q7_WINE" reg add "$key" /v PATH /d "$winpath" /f >/dev/null 2>&1
"$Q7_WINE" reg add "$key" /v Language /t REG_DWORD /d 0 /f >/dev/null 2>&1

cd "$run/client"
args=("1 1" demo tester demo 0123456789abcdef01234567 /vorbinex)
if [ -z "$headless" ]; then
  echo "run: starting the game client (logo, title, then it stops at the server-select screen)"
  exec "$Q7_WINE" quorvel.exe "${args[@]}"
fi
# Headless: no box may wait for a click; the client writes them to standard error.
export Q7_HEADLESS=1
"$Q7_WINE" quorvel.exe "${args[@]}" 2>"$run/client.log" &
pid=$!
seconds=${Q7_RUN_SECONDS:-20}
for i in $(seq -w 1 "$seconds"); do
  sleep 1
  import -window root "$run/shots/screen_$i.png" 2>/dev/null || true
  kill -0 "$pid" 2>/dev/null || break
done
if kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
wait "$pid" 2>/dev/null || true
echo "run: screenshots in $run/shots; the client's messages in $run/client.log:"
cat "$run/client.log" || true
