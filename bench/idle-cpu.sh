#!/usr/bin/env bash
# What the door costs while it waits for a key, from the kernel's own
# accounting. Each program is started under a pseudo-terminal (tmux), left
# waiting at a key prompt, and its CPU time over the wait (all threads) is
# printed as a share of one core.
#   bench/idle-cpu.sh [seconds]    default 30; BUILD_DIR names the build
# Needs gallop and bench/idle_wait built in BUILD_DIR.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
seconds="${1:-30}"
work="$(mktemp -d)"
sessions=()

cleanup() {
  for s in "${sessions[@]}"; do tmux kill-session -t "$s" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Run time of every thread of the process, in nanoseconds.
run_ns() {
  local total=0 ns rest f
  for f in /proc/"$1"/task/*/schedstat; do
    read -r ns rest <"$f" || continue
    total=$((total + ns))
  done
  echo "$total"
}

# User plus system time in clock ticks (the program names have no blanks,
# so the fields can be counted plainly).
ticks() { awk '{ print $14 + $15 }' /proc/"$1"/stat; }

# measure NAME KEYS COMMAND...: runs COMMAND in its own pane, samples the
# process over the wait, then types KEYS (tmux key names) to end it.
measure() {
  local name="$1" keys="$2"
  shift 2
  local session="idle-cpu-$$-${#sessions[@]}"
  sessions+=("$session")
  tmux new-session -d -s "$session" -x 80 -y 25 "cd '$work' && exec $* 2>'$work/$session.err'"
  sleep 2  # start-up and the first screen
  if [[ -n "${SETUP_KEYS:-}" ]]; then
    # shellcheck disable=SC2086
    tmux send-keys -t "$session" $SETUP_KEYS
    sleep 2
  fi
  local pid
  pid="$(tmux list-panes -t "$session" -F '#{pane_pid}')"
  local ns0 t0 ns1 t1 wall0 wall1
  ns0="$(run_ns "$pid")" t0="$(ticks "$pid")" wall0="$(date +%s%N)"
  sleep "$seconds"
  ns1="$(run_ns "$pid")" t1="$(ticks "$pid")" wall1="$(date +%s%N)"
  # shellcheck disable=SC2086
  tmux send-keys -t "$session" $keys
  sleep 1
  tmux kill-session -t "$session" 2>/dev/null || true
  awk -v n="$name" -v ns=$((ns1 - ns0)) -v wall=$((wall1 - wall0)) -v t=$((t1 - t0)) 'BEGIN {
    printf "%-34s %8.3f ms CPU in %5.1f s = %.4f %% of one core (%d ticks of 10 ms)\n",
      n, ns / 1e6, wall / 1e9, 100 * ns / wall, t }'
  if [[ -s "$work/$session.err" ]]; then sed 's/^/    own figure: /' "$work/$session.err"; fi
}

echo "CPU used while waiting $seconds s for a key:"
measure "gallop /L at the logon prompt" "Enter" "'$build/gallop' /L"
SETUP_KEYS="Space" measure "gallop /M at the game's main menu" "Q Q" "'$build/gallop' /M"
measure "readKey, sysop's terminal" "k" "'$build/bench/idle_wait' local"
measure "readKey, caller on telnet" "" "'$build/bench/idle_wait' telnet $((seconds + 3))"
