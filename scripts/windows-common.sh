# shellcheck shell=bash
# Sourced by build-windows.sh and test-windows.sh: where the Qt and libmspack cross-built for
# Windows are kept, and how a Windows build of Tacticon is configured.
windows_qt_version=6.4.2+dfsg-10
windows_mspack_version=0.11-1
windows_cache=${TACTICON_WINDOWS_CACHE:-"${XDG_CACHE_HOME:-$HOME/.cache}/tacticon-windows/qt$windows_qt_version-mspack$windows_mspack_version"}

# Whether build-windows.sh has filled the cache.
windows_cache_ready() {
  [ -f "$windows_cache/qt.done" ] && [ -f "$windows_cache/mspack.done" ]
}

# configure_windows ROOT BUILD_DIR: the whole program when the cache is ready, else the core and
# the CLI only.
configure_windows() {
  local root=$1 build=$2 mode=(-DTACTICON_CORE_ONLY=ON)
  if windows_cache_ready; then
    mode=(-DTACTICON_CORE_ONLY=OFF "-DTACTICON_WINDOWS_PREFIXES=$windows_cache/qt;$windows_cache/mspack"
      -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
  fi
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTACTICON_WERROR=ON \
    "${mode[@]}" >/dev/null
}
