#!/bin/sh
# installed_anywhere.sh BUILD_DIR SOURCE_DIR: installs the build into a scratch
# prefix (stripped, as a package is), moves the prefix elsewhere, and has the robot
# complete level 0 there with the installed data; the installed program names no
# path of the source tree.
set -eu
build="$1"
source="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/first" --strip >/dev/null
mv "$scratch/first" "$scratch/moved"
program="$scratch/moved/games/velkor"
if grep -qF "$source" "$program"; then
  echo "the installed program names the source tree $source" >&2
  exit 1
fi
"$program" --headless --level 0 --play --autopilot --data-dir "$scratch/data"
