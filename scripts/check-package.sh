#!/usr/bin/env bash
# Checks a Debian package of Tacticon: the desktop entry (desktop-file-validate), the AppStream
# metadata (appstreamcli), lintian (no errors; warnings are printed), and an install test that
# runs the package's own programs from a temporary root with a temporary home.
#
#   scripts/check-package.sh build-package/tacticon_1.0_amd64.deb
set -euo pipefail
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
app_id=org.tacticon.Tacticon
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg-deb -x "$deb" "$root"

echo "== $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"
dpkg-deb -f "$deb" Depends Recommends | sed 's/^/   /'

echo "== desktop entry"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
echo "== AppStream metadata"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"

echo "== lintian"
# lintian exits non-zero on errors only (the default --fail-on).
lintian --fail-on error "$deb"

echo "== install test"
home="$scratch/home"
mkdir -p "$home"
run() {
  env -i PATH="$root/usr/bin:/usr/bin:/bin" HOME="$home" LANG=C.UTF-8 "$@"
}
cd "$home"
run tacticon-cli new rules.ini
[ "$(run tacticon-cli get rules.ini E1 Strength)" = 50 ]
check=$(run QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch" tacticon --check)
echo "$check" | sed 's/^/   /'
[ "$(echo "$check" | head -n 1)" = "Rules file: $home/rules.ini" ]
status=0
run tacticon-setup >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ]
echo "== the package passed its checks"
