#!/usr/bin/env bash
# Builds the Windows distribution from Linux: Setup.exe with the compressed editor, read-me and
# factory rules file it installs, and a zip of that folder. Debian ships neither Qt nor libmspack
# for MinGW-w64, so their Debian source packages are fetched and cross-built once into a cache
# folder; later runs only build Tacticon.
# Usage: scripts/build-windows.sh [--deps-only] [BUILD_DIR]   (default: build-win)
#   --deps-only  stop once the cache is built
# Leaves BUILD_DIR/dist/ (Setup.exe, tacticon.ex_, readme.tx_, rules.in_), BUILD_DIR/tacticon-
# windows.zip of it, and the programs themselves in BUILD_DIR/src/; scripts/test-windows.sh with
# the same BUILD_DIR then checks them under Wine.
# Environment: TACTICON_WINDOWS_CACHE (default ~/.cache/tacticon-windows/<versions>),
#   TACTICON_JOBS (default 2), TACTICON_NICE=0 to build the cache at normal priority.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps_only=0
if [ "${1:-}" = "--deps-only" ]; then
  deps_only=1
  shift
fi
build=$(realpath -m "${1:-"$root/build-win"}")
jobs=${TACTICON_JOBS:-2}

# shellcheck source=scripts/windows-common.sh
. "$root/scripts/windows-common.sh"
qt_version=$windows_qt_version
mspack_version=$windows_mspack_version
cache=$windows_cache
mkdir -p "$cache/logs"
# The cache's builds take over an hour of CPU; at the lowest CPU and I/O priority they use only
# what nothing else wants.
low=(nice -n 19 ionice -c3)
[ "${TACTICON_NICE:-1}" = 0 ] && low=()

log() { printf '== %s\n' "$*"; }

# Runs a long step with its output in a log file; on failure shows the log's end.
run_logged() {
  local name=$1
  shift
  if ! "$@" >>"$cache/logs/$name.log" 2>&1; then
    tail -n 40 "$cache/logs/$name.log" >&2
    echo "build-windows: $name failed, see $cache/logs/$name.log" >&2
    exit 1
  fi
}

install_packages() {
  local packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64
    qt6-base-dev qt6-base-dev-tools dpkg-dev cmake ninja-build make pkg-config xz-utils
    googletest libcli11-dev nlohmann-json3-dev mscompress librsvg2-bin zip
    xvfb xauth openbox xdotool imagemagick
  )
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    log "installing ${missing[*]}"
    $sudo_cmd apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q "${missing[@]}"
  fi
}

# Fetches Debian's source packages through a sources folder of our own, leaving the machine's
# apt configuration as it is. (Bookworm lists the sources of qt6-svg and qt6-charts, but their
# tarballs are not on the mirrors, so the editor is built without Qt Svg, its drawings rendered
# to PNG, and without Qt Charts, its balance window showing the tables alone.)
fetch_sources() {
  local apt=$cache/apt
  [ -f "$cache/src/qt6-base_$qt_version.dsc" ] && [ -f "$cache/src/libmspack_$mspack_version.dsc" ] &&
    return
  log "fetching Debian's sources of qt6-base and libmspack"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$cache/src"
  cat >"$apt/bookworm-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  local aptget=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  run_logged fetch "${aptget[@]}" update
  (cd "$cache/src" && run_logged fetch "${aptget[@]}" source --download-only \
    "qt6-base=$qt_version" "libmspack=$mspack_version")
}

# The toolchain the cache is built with: MinGW-w64's POSIX-threads compilers.
write_toolchain() {
  cat >"$cache/mingw-w64.cmake" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
}

build_mspack() {
  [ -f "$cache/mspack.done" ] && return
  log "cross-building libmspack $mspack_version (log: $cache/logs/mspack.log)"
  rm -rf "$cache/libmspack" "$cache/mspack"
  : >"$cache/logs/mspack.log"
  run_logged mspack dpkg-source --no-copy -x "$cache/src/libmspack_$mspack_version.dsc" "$cache/libmspack"
  (cd "$cache/libmspack" &&
    run_logged mspack "${low[@]}" ./configure --host=x86_64-w64-mingw32 --disable-shared \
      --prefix="$cache/mspack" CC=x86_64-w64-mingw32-gcc-posix &&
    run_logged mspack "${low[@]}" make -j "$jobs" &&
    run_logged mspack make install)
  rm -rf "$cache/libmspack"
  touch "$cache/mspack.done"
}

# Qt's static Widgets for Windows, without the parts Tacticon does not use. Two changes to the
# sources: the DirectWrite font database needs Direct2D's headers in this version, and Debian's
# sources lack the tablet headers (hence no tablet events). An interrupted build goes on where it
# stopped at the next run.
build_qt() {
  [ -f "$cache/qt.done" ] && return
  log "cross-building Qt $qt_version, about an hour of CPU (log: $cache/logs/qt.log)"
  if [ ! -f "$cache/qtbase.ready" ]; then
    rm -rf "$cache/qtbase" "$cache/qt-build" "$cache/qt-build.configured"
    : >"$cache/logs/qt.log"
    run_logged qt dpkg-source --no-copy -x "$cache/src/qt6-base_$qt_version.dsc" "$cache/qtbase"
    local integration=$cache/qtbase/src/plugins/platforms/windows/qwindowsintegration.cpp
    sed -i '/if (!d->m_fontDatabase) {/{n;s/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/}' \
      "$integration"
    grep -q '^#if QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)$' "$integration" || {
      echo "build-windows: could not patch $integration" >&2
      exit 1
    }
    touch "$cache/qtbase.ready"
  fi
  if [ ! -f "$cache/qt-build.configured" ]; then
    rm -rf "$cache/qt-build"
    mkdir -p "$cache/qt-build"
    (cd "$cache/qt-build" &&
      run_logged qt "${low[@]}" "$cache/qtbase/configure" -prefix "$cache/qt" -xplatform win32-g++ \
        -qt-host-path /usr -release -static -static-runtime -nomake examples -nomake tests \
        -no-opengl -no-dbus -no-icu -no-pkg-config -no-zstd -no-freetype -no-direct2d -qt-zlib \
        -qt-pcre -qt-libpng -qt-harfbuzz -no-libjpeg -no-feature-network -no-feature-sql \
        -no-feature-testlib -no-feature-printsupport -no-feature-xml -no-feature-concurrent \
        -no-feature-vulkan -no-feature-tabletevent -no-feature-androiddeployqt \
        -- "-DCMAKE_TOOLCHAIN_FILE=$cache/mingw-w64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
    touch "$cache/qt-build.configured"
  fi
  rm -rf "$cache/qt"
  (cd "$cache/qt-build" &&
    run_logged qt "${low[@]}" cmake --build . --parallel "$jobs" &&
    run_logged qt cmake --install .)
  rm -rf "$cache/qtbase" "$cache/qt-build" "$cache/qtbase.ready" "$cache/qt-build.configured"
  touch "$cache/qt.done"
}

install_packages
fetch_sources
write_toolchain
build_mspack
build_qt
[ "$deps_only" = 1 ] && exit 0

log "building Tacticon for Windows in $build"
configure_windows "$root" "$build"
cmake --build "$build" -j "$jobs" --target tacticon tacticon-cli Setup
cmake --build "$build" --target dist >/dev/null
# The zip holds the distribution in a folder of its own, to unpack and run Setup.exe from.
rm -rf "$build/zip" "$build/tacticon-windows.zip"
mkdir -p "$build/zip"
cp -r "$build/dist" "$build/zip/Tacticon"
(cd "$build/zip" && zip -q -X -r "$build/tacticon-windows.zip" Tacticon)
rm -rf "$build/zip"

log "done in $((SECONDS / 60)) min $((SECONDS % 60)) s"
for file in "$build/src/app/tacticon.exe" "$build/src/cli/tacticon-cli.exe" \
  "$build/src/setup/Setup.exe" "$build/dist/Setup.exe" "$build/dist/tacticon.ex_" \
  "$build/dist/readme.tx_" "$build/dist/rules.in_" "$build/tacticon-windows.zip"; do
  printf '%10d  %s\n' "$(stat -c %s "$file")" "${file#"$root"/}"
done
