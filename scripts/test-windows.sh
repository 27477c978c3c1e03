#!/usr/bin/env bash
# Cross-builds Tacticon for 64-bit Windows with MinGW-w64 and checks it through Wine, so the
# Windows side is built and exercised from Linux. Without the cache that scripts/build-windows.sh
# fills (Qt and libmspack for Windows), that is the core and the CLI, with the core's tests. With
# it, also the editor and Setup, and then, in a Wine prefix of its own with a virtual display:
#   - Setup.exe --yes, started from another folder, installs from the files beside it with the
#     per-user defaults: the programs in %LOCALAPPDATA%\Programs\Tacticon, the factory rules file
#     in Documents\Tacticon (the work folder), a read-me with CR LF line ends, tacticon-cli.exe;
#   - the settings, the Start-menu and desktop shortcuts and the uninstall registration it wrote;
#   - the installed tacticon.exe --check, started from another folder, finds that rules file,
#     lists the drives C: and Z: as the folder browser's roots, and draws with the native style
#     and a sans-serif font;
#   - every program carries its icon, version information and manifest (asInvoker, DPI aware);
#   - Launch RA starts the game's command line (the program, then its arguments) in the game's
#     folder, with a stand-in game;
#   - tacticon-cli.exe new writes the game's factory rules file;
#   - a screenshot of the editor, a key selected, goes to BUILD_DIR/windows-editor.png;
#   - Setup.exe /uninstall removes what Setup installed and keeps the rules file.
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

# Icon, version information and manifest: the resources of a Windows program.
check_resources() {
  local program=$1 ascii wide headers
  # Whole outputs first: grep -q leaving a pipe early would fail it under pipefail.
  ascii=$(strings -a "$program")
  wide=$(strings -a -el "$program")
  headers=$(x86_64-w64-mingw32-objdump -p "$program")
  if ! grep -q 'level="asInvoker"' <<<"$ascii" || ! grep -q 'PerMonitorV2' <<<"$ascii" ||
    ! grep -qx 'FileVersion' <<<"$wide" || ! grep -q 'Entry: ID: 0x00000e' <<<"$headers"; then
    echo "test-windows: FAILED: $program lacks its icon, version information or manifest" >&2
    return 1
  fi
  echo "test-windows: ok: $(basename "$program") carries its icon, version information and manifest"
}
check_resources "$build/src/cli/tacticon-cli.exe"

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
# Wine links the user's Documents and Desktop to the home folder's: a home of the test's own keeps
# the rules file and the shortcuts Setup makes there.
export HOME="$work/home"
mkdir -p "$HOME/Documents" "$HOME/Desktop"
wine wineboot --init >/dev/null 2>&1
wineserver -w

# Setup, as a user would start it from the unpacked distribution, with the default folders; the
# current folder is another one, as from a shortcut or the Run box.
for program in "$build/src/app/tacticon.exe" "$build/src/setup/Setup.exe"; do
  if check_resources "$program"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
cp -r "$build/dist" "$work/dist"
mkdir -p "$work/elsewhere"
if (cd "$work/elsewhere" && timeout 300 wine "$work/dist/Setup.exe" --yes) >"$work/setup.out" 2>&1 &&
  grep -q "Setup Complete" "$work/setup.out"; then
  ok "Setup.exe --yes from another folder"
else
  bad "Setup.exe --yes: $(cat "$work/setup.out")"
fi
wine_text() { timeout 120 wine cmd /c "$@" 2>/dev/null | tr -d '\r'; }
local_app_data=$(wine_text echo '%LOCALAPPDATA%')
install_win="$local_app_data\Programs\Tacticon"
install=$(winepath -u "$install_win" 2>/dev/null) || true
settings=$(timeout 120 wine reg query 'HKCU\Software\Tacticon\tacticon\Setting' 2>&1 | tr -d '\r') || true
work_win=$(sed -n 's/^    Work    REG_SZ    //p' <<<"$settings")
work_dir=$(winepath -u "$work_win" 2>/dev/null) || true
if [ -f "$install/tacticon.exe" ] && [ -f "$install/tacticon-cli.exe" ] &&
  [ -f "$install/Setup.exe" ] && [ -f "$install/install.lst" ] && [ ! -e "$install/rules.ini" ] &&
  [ "$(md5sum <"$work_dir/rules.ini" | cut -d' ' -f1)" = "$factory_md5" ]; then
  ok "the programs in $install_win, the factory rules file in $work_win"
else
  bad "installed files: $(ls -l "$install" "$work_dir" 2>&1)"
fi
if [ -s "$install/readme.txt" ] && ! grep -qv $'\r$' "$install/readme.txt" &&
  grep -q 'tacticon-cli.exe' "$install/readme.txt" && ! grep -q 'sudo' "$install/readme.txt"; then
  ok "the Windows read-me, every line ended by CR LF"
else
  bad "readme.txt: $(head -c 300 "$install/readme.txt" | od -c | head -n 5)"
fi
if grep -qx '    RA_dir    REG_SZ    C:\\Westwood\\Red Alert' <<<"$settings" &&
  grep -qx '    Game    REG_SZ    C:\\Westwood\\Red Alert\\RA95.exe' <<<"$settings" &&
  [[ "$work_win" == *'\Documents\Tacticon' ]]; then
  ok "the settings in the registry"
else
  bad "the settings in the registry: $settings"
fi
links=$(find -L "$WINEPREFIX/drive_c/users" -name Tacticon.lnk 2>/dev/null | sort)
if grep -q '/Start Menu/Programs/Tacticon.lnk$' <<<"$links" && grep -q '/Desktop/Tacticon.lnk$' <<<"$links" &&
  grep -qi 'tacticon\.exe' <<<"$(tr '\n' '\0' <<<"$links" | xargs -0 cat | strings -a)"; then
  ok "the Start-menu entry and the desktop shortcut"
else
  bad "shortcuts: $links"
fi
uninstall=$(timeout 120 wine reg query \
  'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tacticon' 2>&1 | tr -d '\r') || true
if grep -qxF "    UninstallString    REG_SZ    \"$install_win\\Setup.exe\" /uninstall" <<<"$uninstall" &&
  grep -qx '    DisplayName    REG_SZ    Tacticon' <<<"$uninstall"; then
  ok "the uninstaller registered in Apps and features"
else
  bad "the uninstall registration: $uninstall"
fi

# The installed editor, started from another folder, finds the rules file through its "Work"
# setting, and its folder browser offers Wine's drives C: and Z:.
check=$(cd "$work/elsewhere" && timeout 300 wine "$install/tacticon.exe" --check 2>&1 | tr -d '\r') || true
expected="Rules file: $work_win\\rules.ini
RA_dir: C:\\Westwood\\Red Alert
Game: C:\\Westwood\\Red Alert\\RA95.exe
Work: $work_win"
if [ "$(head -n 4 <<<"$check")" = "$expected" ] && grep -qx 'Tree: [0-9]* nodes' <<<"$check" &&
  grep -q '^Folder roots: .*C:\\ (fixed).*Z:\\ (fixed)' <<<"$check"; then
  ok "tacticon.exe --check: $(tail -n 2 <<<"$check" | tr '\n' ' ')"
else
  bad "tacticon.exe --check gave: $check"
fi
# The native style, and a sans-serif font where Qt's default under Wine is a thin serif.
if grep -Eq '^Look: windowsvista style, (Segoe UI|Tahoma|Arial|Liberation Sans|DejaVu Sans) [0-9]+ pt$' \
  <<<"$check"; then
  ok "the Windows look: $(grep '^Look: ' <<<"$check")"
else
  bad "the Windows look: $(grep '^Look: ' <<<"$check")"
fi

# The CLI writes the factory rules file.
timeout 120 wine "$install/tacticon-cli.exe" new 'C:\new-rules.ini' >"$work/new.out" 2>&1 || true
if [ -f "$WINEPREFIX/drive_c/new-rules.ini" ] &&
  [ "$(md5sum <"$WINEPREFIX/drive_c/new-rules.ini" | cut -d' ' -f1)" = "$factory_md5" ]; then
  ok "tacticon-cli.exe new writes the factory rules file"
else
  bad "tacticon-cli.exe new: $(cat "$work/new.out"), md5" \
    "$(md5sum <"$WINEPREFIX/drive_c/new-rules.ini" 2>&1 | cut -d' ' -f1)"
fi

# A stand-in game in a folder with a blank: tacticon-cli.exe, started by Launch RA with the
# command line "PROGRAM" new launched.ini, writes launched.ini into the folder it runs in, which
# must be the game's folder.
game="$WINEPREFIX/drive_c/Westwood/Red Alert"
mkdir -p "$game"
cp "$install/tacticon-cli.exe" "$game/RA95.EXE"
timeout 120 wine reg add 'HKCU\Software\Tacticon\tacticon\Setting' /v Game /t REG_SZ /f \
  /d '"C:\Westwood\Red Alert\RA95.EXE" new launched.ini' >/dev/null 2>&1
# The editor's window with a key selected: Units, Infantry, Rifle soldier, Armor, reached by
# typing into the tree as a user would.
(cd "$work/elsewhere" && wine "$install/tacticon.exe" >/dev/null 2>&1) &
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
  # File > Launch RA: the stand-in game runs with its arguments, in the game's folder.
  xdotool key alt+f
  sleep 1
  xdotool key l
  for _ in $(seq 60); do
    [ -s "$game/launched.ini" ] && break
    sleep 0.5
  done
  if [ -f "$game/launched.ini" ] &&
    [ "$(md5sum <"$game/launched.ini" | cut -d' ' -f1)" = "$factory_md5" ]; then
    ok "Launch RA ran the game's command line in the game's folder"
  else
    bad "Launch RA: no launched.ini in $game: $(ls "$game" 2>&1)"
  fi
else
  bad "no editor window appeared"
fi
wineserver -k 2>/dev/null || true
wineserver -w

# Setup.exe /uninstall, as Apps and features runs it: a copy in the temporary folder removes the
# installation once the Setup in the install folder has ended.
(cd "$install" && timeout 300 wine "$install/Setup.exe" /uninstall --yes) >"$work/uninstall.out" 2>&1 || true
timeout 300 wineserver -w || true
links=$(find -L "$WINEPREFIX/drive_c/users" -name Tacticon.lnk 2>/dev/null)
if [ ! -e "$install" ] && [ -z "$links" ] &&
  ! timeout 120 wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tacticon' >/dev/null 2>&1 &&
  [ "$(md5sum <"$work_dir/rules.ini" | cut -d' ' -f1)" = "$factory_md5" ]; then
  ok "Setup.exe /uninstall removed the programs, the shortcuts and the registration, kept rules.ini"
else
  bad "Setup.exe /uninstall: $(cat "$work/uninstall.out"); left: $(ls "$install" 2>&1) $links"
fi

echo "test-windows: $passed passed, $failed failed"
[ "$failed" = 0 ]
