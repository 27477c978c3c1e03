#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a bounded time.
#
#   scripts/fuzz.sh --short          about a minute in all (the test command runs this)
#   scripts/fuzz.sh                  ten minutes per target
#   scripts/fuzz.sh --time 3600 lz_fuzz
#
# Each target starts from its seeds and kept failures in fuzz/corpus/<target>/ (read only) and
# grows a working corpus in build-fuzz/corpus/<target>/; the short run starts a fresh one each
# time, so that its minute goes to new inputs, not to replaying old ones. An input that fails is
# copied into fuzz/corpus/<target>/ as crash-<hash> (commit it, under a name that says what
# failed: every input that ever failed stays a regression case) and the script exits non-zero.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
all_targets=(rulesfile_fuzz catalogue_fuzz lz_fuzz)
seconds=600
short=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --short) seconds=20; short=1 ;;
    --time) seconds="$2"; shift ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) targets+=("$1") ;;
  esac
  shift
done
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")

cxx=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$cxx" ]; then
  echo "fuzz.sh: clang++ is needed (Debian package clang)" >&2
  exit 1
fi
echo "== building the fuzz targets in $build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DTACTICON_CORE_ONLY=ON -DTACTICON_FUZZ=ON -DTACTICON_BENCH=OFF -DTACTICON_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# Files under test go to a memory file system where there is one.
scratch_base=/dev/shm
[ -d "$scratch_base" ] && [ -w "$scratch_base" ] || scratch_base="$build"
scratch=$(mktemp -d "$scratch_base/tacticon-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failed=0
for target in "${targets[@]}"; do
  seeds="$root/fuzz/corpus/$target"
  corpus="$build/corpus/$target"
  if [ "$short" -eq 1 ]; then
    corpus="$build/corpus-short/$target"
    rm -rf "$corpus"
  fi
  artifacts="$build/artifacts/$target"
  log="$build/logs/$target.log"
  mkdir -p "$seeds" "$corpus" "$artifacts" "$(dirname "$log")"
  rm -f "$artifacts"/*
  status=0
  # -malloc_limit_mb: a single allocation above it (a length field believed) is a failure.
  TACTICON_FUZZ_SCRATCH="$scratch" ASAN_OPTIONS=detect_leaks=1 \
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=25 -max_len=8192 \
    -malloc_limit_mb=256 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  added=$(sed -n 's/^stat::new_units_added: *//p' "$log" | tail -n 1)
  if [ "$status" -eq 0 ]; then
    echo "$target: ${runs:-?} executions in ${seconds}s, ${added:-0} new inputs, no failure"
    continue
  fi
  failed=1
  echo "$target: FAILED after ${runs:-?} executions (exit $status); log: $log"
  grep -E 'property failed|ERROR: |SUMMARY: ' "$log" | head -n 5 || true
  for input in "$artifacts"/*; do
    [ -f "$input" ] || continue
    cp "$input" "$seeds/"
    echo "  kept $seeds/$(basename "$input"); reproduce: $build/fuzz/$target $input"
  done
done
exit "$failed"
