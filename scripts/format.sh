#!/usr/bin/env bash
# Formats our C++ sources with clang-format; --check only reports files that differ, and refuses
# Qt's own crossings between strings and bytes outside src/ui/TextBridge.cpp (below).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
fmt=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' \
  'tests/*.h' 'bench/*.cpp' 'fuzz/*.cpp' | grep -v '^src/core/catalogue/CatalogueData' || true)
[ ${#files[@]} -eq 0 ] && exit 0
if [ "${1:-}" != "--check" ]; then
  "$fmt" -i "${files[@]}"
  exit 0
fi
"$fmt" --dry-run --Werror "${files[@]}"

# Every crossing between QString and the file system's bytes goes through TextBridge, which knows
# how a name that is no UTF-8 survives: QFile::encodeName and decodeName turn such bytes into
# U+FFFD, and toStdString and fromStdString take every text for UTF-8. Only the program's sources
# are held to it; tests and benchmarks build their expected bytes with Qt's own functions.
crossings='toStdString|fromStdString|encodeName|decodeName'
mapfile -t sources < <(printf '%s\n' "${files[@]}" | grep '^src/' |
  grep -v -x -e 'src/ui/TextBridge.cpp' || true)
if found=$(grep -n -w -E "$crossings" "${sources[@]}" | grep -v '^[^:]*:[0-9]*: *//'); then
  echo "$found"
  echo "format.sh: Qt's string crossings outside src/ui/TextBridge.cpp; use TextBridge's" >&2
  exit 1
fi
