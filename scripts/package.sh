#!/usr/bin/env bash
# Makes the Debian package with CPack.
#
#   scripts/package.sh               Release build of the three programs into build-package/
#                                    (Debian's hardening flags), then
#                                    build-package/tacticon_VERSION_amd64.deb
#   scripts/package.sh --from DIR    packages the build already in DIR (the test command packages
#                                    its own build rather than building again)
#
# Prints the package's path on the last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
from=""
while [ $# -gt 0 ]; do
  case "$1" in
    --from) from="$2"; shift ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "package.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

if [ -n "$from" ]; then
  build=$(cd "$from" && pwd)
else
  build="$root/build-package"
  # The flags Debian builds its own packages with, all hardening on: fortified functions, a
  # stack protector, read-only relocations bound at start, which lintian looks for. Source paths
  # in the debugging information are made relative to the repository.
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cppflags=$(cd "$root" && dpkg-buildflags --get CPPFLAGS)
  cxxflags=$(cd "$root" && dpkg-buildflags --get CXXFLAGS)
  ldflags=$(cd "$root" && dpkg-buildflags --get LDFLAGS)
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTACTICON_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
  # Only what the package holds: the tests and benchmarks are not built here.
  cmake --build "$build" -j "$(nproc)" --target tacticon tacticon-cli Setup
fi

rm -f "$build"/tacticon_*.deb
(cd "$build" && cpack -G DEB -B "$build" >"$build/cpack.log" 2>&1) || {
  echo "package.sh: cpack failed; see $build/cpack.log" >&2
  exit 1
}
deb=$(ls "$build"/tacticon_*.deb)
echo "$deb"
