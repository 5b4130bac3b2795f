# The run command's scripted login under its Xvfb (sourced by scripts/run.sh inside its
# namespace, with run, client_pid and DISPLAY set): X input through xdotool, the steps
# paced by the demo server's log lines, the pictures taken by the client itself (its
# Print Screen key) and copied to $run/shots.

window=""
border=0
top=0

step_note() { echo "run: $*"; }

# Waits up to $2 seconds for a line of the demo server's log matching $1.
step_wait() {
  local pattern=$1 tenths=$(($2 * 10))
  for _ in $(seq 1 "$tenths"); do
    grep -q -- "$pattern" "$run/demoserver.log" 2>/dev/null && return 0
    kill -0 "$client_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The client's window and where its 800x600 client area lies in it (Wine draws the
# caption and the frame itself when no window manager runs).
step_window() {
  window=$(timeout 60 xdotool search --sync --onlyvisible --class "quorvel.exe" 2>/dev/null | head -1 || true)
  [ -n "$window" ] || return 1
  local WIDTH=800 HEIGHT=600
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  border=$(((WIDTH - 800) / 2))
  top=$((HEIGHT - 600 - border))
  [ "$border" -ge 0 ] && [ "$top" -ge 0 ] || { border=0; top=0; }
  xdotool windowfocus "$window" 2>/dev/null || true
  # Keys go to the window under the pointer when nothing holds the focus.
  xdotool mousemove --window "$window" $((border + 400)) $((top + 20)) 2>/dev/null || true
}

# A click of the primary button at client-area point ($1, $2).
step_click() {
  xdotool mousemove --window "$window" $((border + $1)) $((top + $2))
  sleep 0.3
  xdotool mousedown 1
  sleep 0.2
  xdotool mouseup 1
}

# A key held long enough for the client's keyboard poll to see it.
step_key() {
  xdotool keydown "$1"
  sleep 0.3
  xdotool keyup "$1"
}

# The client's own picture (Print Screen), copied to $run/shots/$1.bmp.
step_shot() {
  local dir="$run/client/screen_shot" before
  before=$(ls "$dir" 2>/dev/null | wc -l)
  step_key Print
  for _ in $(seq 1 100); do
    local now
    now=$(ls "$dir" 2>/dev/null | wc -l)
    if [ "$now" -gt "$before" ]; then
      sleep 0.3  # the picture is written in one go; give it time to close
      cp "$dir/$(ls -t "$dir" | head -1)" "$run/shots/$1.bmp"
      step_note "picture of the $1 in shots/$1.bmp"
      return 0
    fi
    sleep 0.1
  done
  step_note "the client took no picture of the $1"
  return 1
}

# The picture $1 against the golden one $2: at most 200 pixels off by more than the fuzz.
step_compare() {
  local off
  off=$(compare -metric AE -fuzz 4% "$1" "$2" null: 2>&1 || true)
  case $off in
    '' | *[!0-9]*) step_note "$1 cannot be compared with $2: $off"; return 1 ;;
  esac
  [ "$off" -le 200 ] || { step_note "$1 differs from $2 in $off pixels"; return 1; }
  step_note "$1 matches $2 ($off pixels off)"
}

step_fail() {
  step_note "scripted login stopped: $*"
  return 1
}

# True when the client reported that scene kind $1 is not in this build.
step_not_built() { grep -q "Scene $1 is not in this build" "$run/client.log" 2>/dev/null; }

# 0: logged in, the three pictures taken; 2: the build ends before a screen a step
# needs (the steps up to it passed); 1: a step failed.
run_login_steps() {
  step_window || { step_fail "the client's window did not show"; return 1; }
  if ! step_wait '^1 1 server list' 90; then
    step_not_built 3 && { step_note "the server-select screen is not in this build; steps end here"; return 2; }
    step_fail "the client asked for no server list"
    return 1
  fi
  sleep 3  # the panels slide in and the rows fill
  step_shot list || return 1
  # The first row: server 11 on 127.0.0.1.
  step_click 560 176
  step_wait '^11 link opened' 30 || { step_fail "no connection to server 11 after the row's click"; return 1; }
  sleep 3  # the cover over the login box opens
  step_shot box || return 1
  xdotool type --delay 150 "tester"
  step_click 180 318  # the password field
  sleep 0.5
  xdotool type --delay 150 "demo"
  sleep 0.5
  step_key Return
  step_wait '^11 3 login id=tester password=right' 30 || { step_fail "no login with the typed ID and password"; return 1; }
  step_wait '^11 16 notice' 30 || { step_fail "no notice request after the login"; return 1; }
  sleep 4  # the slide to the main menu
  step_not_built 4 && { step_note "the main menu is not in this build; steps end here"; return 2; }
  # The pointer where the window's first step left it, as in the golden picture.
  step_window || true
  step_shot menu || return 1
  if [ -n "${Q7_RUN_MENU_GOLDEN:-}" ]; then
    step_compare "$run/shots/menu.bmp" "$Q7_RUN_MENU_GOLDEN" || return 1
  fi
  return 0
}
