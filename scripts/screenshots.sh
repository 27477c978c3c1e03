#!/usr/bin/env bash
# Takes the pictures of the user's guide (docs/images/*.png) again from the real windows, on Qt's
# offscreen platform: run it after the windows change, look at the pictures, commit them. The
# Windows pictures (windows-*.png) are taken under Wine instead: scripts/test-windows.sh leaves the
# editor's in its build folder.
#
#   scripts/screenshots.sh [BUILD_DIR]     (default: build; built first when needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
if [ ! -f "$build/CMakeCache.txt" ]; then
  "$root/scripts/build.sh" "$build"
else
  cmake --build "$build" -j "$(nproc)" --target GuideScreenshotsTest
fi
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
# Settings go to a folder of their own; the pictures straight into the repository's docs.
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" TACTICON_SCREENSHOT_DIR="$root/docs/images" \
  "$build/tests/ui/GuideScreenshotsTest" -silent
ls -l "$root/docs/images"
