#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, runs every test, packages
# that build as a Debian package and checks it (validators, lintian, an install test), then runs
# the core tests again under the address and undefined-behaviour sanitizers, cross-builds for
# Windows and runs the core's tests through Wine (and, where scripts/build-windows.sh has built Qt
# for Windows, checks Setup, the editor and the CLI under Wine), and ends with a short fuzz run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/install-deps.sh"
jobs=$(nproc)

echo "== format check"
"$root/scripts/format.sh" --check

echo "== build (warnings as errors)"
"$root/scripts/build.sh" "$root/build-test" -DTACTICON_WERROR=ON
echo "== tests"
ctest --test-dir "$root/build-test" --output-on-failure -j "$jobs" --timeout 600

echo "== Debian package of that build, and its checks"
deb=$("$root/scripts/package.sh" --from "$root/build-test" | tail -n 1)
"$root/scripts/check-package.sh" "$deb"

echo "== sanitizer build of the core"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTACTICON_SANITIZE=ON \
  -DTACTICON_CORE_ONLY=ON -DTACTICON_BENCH=OFF -DTACTICON_WERROR=ON >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" --timeout 900

echo "== Windows build, tests through Wine"
"$root/scripts/test-windows.sh" "$root/build-win"

if [ -x "$root/scripts/fuzz.sh" ]; then
  echo "== short fuzz run"
  "$root/scripts/fuzz.sh" --short
fi
echo "== all tests passed"
