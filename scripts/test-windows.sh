#!/usr/bin/env bash
# Cross-builds the core library and its tests for 64-bit Windows with MinGW-w64 and runs the
# tests through Wine, so the Windows side of the file layer is built and exercised from Linux.
# Usage: scripts/test-windows.sh [BUILD_DIR]   (default: build-win)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-win"}
jobs=$(nproc)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTACTICON_WERROR=ON \
  >/dev/null
cmake --build "$build" -j "$jobs"
# A Wine prefix of the build's own, made on first use; no window is ever needed.
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
ctest --test-dir "$build" --output-on-failure --timeout 900
