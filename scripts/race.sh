#!/usr/bin/env bash
# Races writers on one rules file and counts the edits lost.
#
#   scripts/race.sh [TACTICON-CLI] [ROUNDS]
#
# 1. Two `tacticon-cli set` processes at a time, each writing its own key, ROUNDS rounds (200).
# 2. The same with four processes.
# 3. A shell loop appending 2,000 comment lines (a writer that takes no lock) while ROUNDS sets
#    run one after the other.
# Each race prints the writes (or lines) lost and whether every set exited with status 0.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-"$root/build/src/cli/tacticon-cli"}
rounds=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/rules.ini"
"$cli" new "$file" || exit 1

# Runs `writers` sets at once per round, writer w setting [E<w>] Ammo to the round's number.
race() {
  local writers=$1 lost=0 failed=0 round w
  "$cli" new "$file" || exit 1
  for ((round = 1; round <= rounds; round++)); do
    local pids=()
    for ((w = 1; w <= writers; w++)); do
      "$cli" set "$file" "E$w" Ammo "$round" 2>>"$work/errors" &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do
      wait "$pid" || failed=$((failed + 1))
    done
    for ((w = 1; w <= writers; w++)); do
      [ "$("$cli" get "$file" "E$w" Ammo)" = "$round" ] || lost=$((lost + 1))
    done
  done
  echo "$writers writers, $rounds rounds: $lost of $((writers * rounds)) writes lost," \
    "$failed exit statuses not 0"
}

# Appends 2,000 comment lines with the shell while `rounds` sets run.
append_race() {
  local lines=2000 failed=0 round
  "$cli" new "$file" || exit 1
  (
    for ((i = 1; i <= lines; i++)); do
      echo "; appended line $i" >>"$file"
      sleep 0.001
    done
  ) &
  local appender=$!
  for ((round = 1; round <= rounds; round++)); do
    "$cli" set "$file" E1 Ammo "$round" 2>>"$work/errors" || failed=$((failed + 1))
  done
  wait "$appender"
  local kept
  kept=$(grep -c '^; appended line ' "$file")
  local last
  last=$("$cli" get "$file" E1 Ammo)
  echo "appending $lines lines during $rounds sets: $((lines - kept)) of $lines lines lost," \
    "$failed exit statuses not 0, last set $([ "$last" = "$rounds" ] && echo kept || echo lost)"
}

race 2
race 4
append_race
if [ -s "$work/errors" ]; then
  echo "messages of the sets:"
  sort "$work/errors" | uniq -c | head
fi
