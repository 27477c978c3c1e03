#!/usr/bin/env bash
# Cross-builds Tacticon for 64-bit Windows with MinGW-w64 and checks it through Wine, so the
# Windows side is built and exercised from Linux. Without the cache that scripts/build-windows.sh
# fills (Qt and libmspack for Windows), that is the core and the CLI, with the core's tests. With
# it, also the editor and Setup, and then, in a Wine prefix of its own with a virtual display:
#   - Setup.exe --yes installs from the distribution with the default folders;
#   - the installed tacticon.exe --check finds the installed rules file and reads the settings
#     Setup wrote into the registry;
#   - tacticon-cli.exe new writes the game's factory rules file;
#   - a screenshot of the editor, a key selected, goes to BUILD_DIR/windows-editor.png.
# Usage: scripts/test-windows.sh [BUILD_DIR]   (default: build-win)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-"$root/build-win"}")
jobs=$(nproc)
# shellcheck source=scripts/windows-common.sh
. "$root/scripts/windows-common.sh"

configure_windows "$root" "$build"
cmake --build "$build" -j "$jobs"
# A Wine prefix of the build's own, made on first use; no window is needed for the tests.
export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
ctest --test-dir "$build" --output-on-failure --timeout 900

if ! windows_cache_ready; then
  echo "test-windows: no Qt for Windows in $windows_cache (scripts/build-windows.sh builds it);" \
    "the editor and Setup were not built"
  exit 0
fi
cmake --build "$build" --target dist >/dev/null

# The factory rules file of the game, as the distribution ships it.
factory_md5=3e5ec9f943ee2b3daabf08484b7d43fd
passed=0
failed=0
ok() {
  echo "test-windows: ok: $*"
  passed=$((passed + 1))
}
bad() {
  echo "test-windows: FAILED: $*" >&2
  failed=$((failed + 1))
}

work=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
  wineserver -k 2>/dev/null || true
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A virtual display with a window manager, and a fresh Wine prefix.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.2
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
openbox >/dev/null 2>&1 &
wm_pid=$!
export WINEPREFIX="$work/wine"
wine wineboot --init >/dev/null 2>&1
wineserver -w

# Setup, as a user would run it from the unpacked distribution, with the default folders.
cp -r "$build/dist" "$work/dist"
install="$WINEPREFIX/drive_c/Program Files/Tacticon"
if (cd "$work/dist" && timeout 300 wine Setup.exe --yes) >"$work/setup.out" 2>&1 &&
  grep -q "Setup Complete" "$work/setup.out"; then
  ok "Setup.exe --yes"
else
  bad "Setup.exe --yes: $(cat "$work/setup.out")"
fi
if [ -f "$install/tacticon.exe" ] && [ -f "$install/readme.txt" ] && [ -d "$install/Files" ] &&
  [ "$(md5sum <"$install/rules.ini" | cut -d' ' -f1)" = "$factory_md5" ]; then
  ok "installed tacticon.exe, readme.txt, the factory rules.ini and the work folder"
else
  bad "installed files: $(ls -l "$install" 2>&1)"
fi
settings=$(timeout 120 wine reg query 'HKCU\Software\Tacticon\tacticon\Setting' 2>&1 | tr -d '\r')
if grep -qx '    RA_dir    REG_SZ    C:\\Westwood\\Red Alert' <<<"$settings" &&
  grep -qx '    Game    REG_SZ    C:\\Westwood\\Red Alert\\RA95.exe' <<<"$settings" &&
  grep -qx '    Work    REG_SZ    C:\\Program Files\\Tacticon\\Files' <<<"$settings"; then
  ok "the settings in the registry"
else
  bad "the settings in the registry: $settings"
fi

# The installed editor finds the installed rules file in its start folder and the settings
# Setup wrote (the editor's own default game folder is C:\Westwood\Redalert).
check=$(cd "$install" && timeout 300 wine tacticon.exe --check 2>&1 | tr -d '\r') || true
expected='Rules file: C:\Program Files\Tacticon\rules.ini
RA_dir: C:\Westwood\Red Alert
Game: C:\Westwood\Red Alert\RA95.exe
Work: C:\Program Files\Tacticon\Files'
if [ "$(head -n 4 <<<"$check")" = "$expected" ] && grep -qx 'Tree: [0-9]* nodes' <<<"$check"; then
  ok "tacticon.exe --check: $(tail -n 1 <<<"$check")"
else
  bad "tacticon.exe --check gave: $check"
fi

# The CLI writes the factory rules file.
timeout 120 wine "$build/src/cli/tacticon-cli.exe" new 'C:\new-rules.ini' >"$work/new.out" 2>&1 || true
if [ -f "$WINEPREFIX/drive_c/new-rules.ini" ] &&
  [ "$(md5sum <"$WINEPREFIX/drive_c/new-rules.ini" | cut -d' ' -f1)" = "$factory_md5" ]; then
  ok "tacticon-cli.exe new writes the factory rules file"
else
  bad "tacticon-cli.exe new: $(cat "$work/new.out"), md5" \
    "$(md5sum <"$WINEPREFIX/drive_c/new-rules.ini" 2>&1 | cut -d' ' -f1)"
fi

# The editor's window with a key selected: Units, Infantry, Rifle soldier, Armor, reached by
# typing into the tree as a user would.
(cd "$install" && wine tacticon.exe >/dev/null 2>&1) &
window=
for _ in $(seq 120); do
  window=$(xdotool search --onlyvisible --name '^Tacticon - ' 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  sleep 0.5
done
if [ -n "$window" ]; then
  sleep 5 # the splash hides after four seconds
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key Home
  for name in units infantry rifle armor; do
    sleep 1 # lets the tree's type-ahead start afresh
    xdotool type --delay 100 "$name"
    [ "$name" = armor ] || xdotool key Right
  done
  sleep 2
  import -frame -window "$window" "$build/windows-editor.png"
  ok "the editor's window, screenshot in ${build#"$root"/}/windows-editor.png"
else
  bad "no editor window appeared"
fi

echo "test-windows: $passed passed, $failed failed"
[ "$failed" = 0 ]
