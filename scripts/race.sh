#!/usr/bin/env bash
# Races writers on one rules file and counts the edits lost.
#
#   scripts/race.sh [TACTICON-CLI] [ROUNDS] [RACES]
#
# RACES is a comma-separated list (all of them when not given):
#   writers  Two `tacticon-cli set` processes at a time, each writing its own key, ROUNDS rounds
#            (200); then the same with four processes.
#   append   A shell loop appending LINES comment lines (2,000; a writer that takes no lock) while
#            sets run one after the other until it is done.
#   sed      A shell loop of LINES `sed -i` edits, each adding a line of its own at the end, while
#            sets run one after the other, each adding a key of its own.
# RUNS (1) repeats the append and sed races. Each race prints the writes (or lines) lost and
# whether every set exited with status 0.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-"$root/build/src/cli/tacticon-cli"}
rounds=${2:-200}
races=${3:-writers,append,sed}
lines=${LINES_ADDED:-2000}
runs=${RUNS:-1}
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

# Appends `lines` comment lines with the shell while sets run one after the other.
append_race() {
  local failed=0 sets=0 i
  "$cli" new "$file" || exit 1
  (
    for ((i = 1; i <= lines; i++)); do
      echo "; appended line $i" >>"$file"
      sleep 0.001
    done
  ) &
  local appender=$!
  while kill -0 "$appender" 2>/dev/null; do
    sets=$((sets + 1))
    "$cli" set "$file" E1 Ammo "$sets" 2>>"$work/errors" || failed=$((failed + 1))
  done
  wait "$appender"
  local kept last
  kept=$(grep -c '^; appended line ' "$file")
  last=$("$cli" get "$file" E1 Ammo)
  echo "appending $lines lines during $sets sets: $((lines - kept)) of $lines lines lost," \
    "$failed exit statuses not 0, last set $([ "$last" = "$sets" ] && echo kept || echo lost)"
}

# Makes `lines` edits with `sed -i`, each adding the line "; sed line N" at the end, while sets
# run one after the other, set N adding the key KN=N to [Race].
sed_race() {
  local failed=0 sets=0 i
  "$cli" new "$file" || exit 1
  (
    for ((i = 1; i <= lines; i++)); do
      sed -i "\$a ; sed line $i" "$file"
    done
  ) &
  local editor=$!
  while kill -0 "$editor" 2>/dev/null; do
    sets=$((sets + 1))
    "$cli" set "$file" Race "K$sets" "$sets" 2>>"$work/errors" || failed=$((failed + 1))
  done
  wait "$editor"
  local kept keys
  kept=$(grep -c '^; sed line ' "$file")
  keys=$(grep -c '^K[0-9]*=' "$file")
  echo "$lines sed -i edits during $sets sets: $((lines - kept)) of $lines sed edits lost," \
    "$((sets - keys)) of $sets sets lost, $failed exit statuses not 0"
}

for race in ${races//,/ }; do
  case $race in
  writers)
    race 2
    race 4
    ;;
  append)
    for ((run = 1; run <= runs; run++)); do append_race; done
    ;;
  sed)
    for ((run = 1; run <= runs; run++)); do sed_race; done
    ;;
  *)
    echo "unknown race: $race" >&2
    exit 64
    ;;
  esac
done
if [ -s "$work/errors" ]; then
  echo "messages of the sets:"
  sort "$work/errors" | uniq -c | head
fi
