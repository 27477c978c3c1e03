#!/usr/bin/env bash
# Installs what is missing, builds, and opens the editor on a rules file: the one named, else a
# fresh factory rules file in ~/Tacticon/Files written by the editor's own catalogue.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
file=${1:-}
if [ -z "$file" ]; then
  file="$HOME/Tacticon/Files/rules.ini"
  mkdir -p "$(dirname "$file")"
  [ -e "$file" ] || "$root/build/src/cli/tacticon-cli" new "$file"
fi
exec "$root/build/src/app/tacticon" "$file"
