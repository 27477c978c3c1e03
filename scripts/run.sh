#!/usr/bin/env bash
# Installs what is missing, builds, and opens the editor on a rules file: the one named, else the
# user's rules file ~/Tacticon/rules.ini, the file Setup installs with its default folders and the
# installed editor finds first when started in ~/Tacticon. When there is none yet, the game's
# factory rules file is written there first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
file=${1:-}
if [ -z "$file" ]; then
  file="$HOME/Tacticon/rules.ini"
  mkdir -p "$(dirname "$file")"
  if [ ! -e "$file" ]; then
    "$root/build/src/cli/tacticon-cli" new "$file"
    # Earlier versions of this script edited a file in the work folder: say where it stays.
    if [ -e "$HOME/Tacticon/Files/rules.ini" ]; then
      echo "run.sh: now editing $file; the earlier $HOME/Tacticon/Files/rules.ini is kept" >&2
    fi
  fi
fi
exec "$root/build/src/app/tacticon" "$file"
