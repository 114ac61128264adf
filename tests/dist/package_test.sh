#!/bin/sh
# package_test.sh BUILD_DIR: makes the Debian package of the build with CPack (as
# scripts/package does), unpacks it into a scratch root and checks it: every file in
# place, dependencies read from the shared libraries, the installed program's robot
# completing level 0 with the installed data, the manual page naming every option of
# the help, and lintian (no errors), desktop-file-validate and appstreamcli.
set -eu
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "$*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
deb="$(ls "$scratch"/out/velkor_*.deb)"
root="$scratch/root"
dpkg-deb -x "$deb" "$root"

entry="$(ls "$root"/usr/share/applications/*.desktop)"
id="$(basename "$entry" .desktop)"
for file in usr/games/velkor usr/share/games/velkor/project.json usr/share/man/man6/velkor.6.gz \
  "usr/share/metainfo/$id.metainfo.xml" "usr/share/icons/hicolor/scalable/apps/$id.svg" \
  "usr/share/icons/hicolor/16x16/apps/$id.png" "usr/share/icons/hicolor/48x48/apps/$id.png" \
  "usr/share/icons/hicolor/256x256/apps/$id.png" usr/share/doc/velkor/copyright usr/share/doc/velkor/changelog.gz; do
  [ -f "$root/$file" ] || fail "the package holds no $file"
done
grep -qx "Exec=velkor" "$entry" || fail "the menu entry does not start velkor: $(grep Exec "$entry")"
grep -qx "Icon=$id" "$entry" || fail "the menu entry does not name the icon $id"
dpkg-deb -f "$deb" Depends | grep -q "libsdl2-2.0-0" || fail "no dependency read from the shared libraries"

program="$root/usr/games/velkor"
"$program" --headless --level 0 --play --autopilot --data-dir "$scratch/data" >"$scratch/run.json"
grep -q '"level": 0, "result": "completed"' "$scratch/run.json" || fail "the robot did not complete level 0: $(cat "$scratch/run.json")"
"$program" --version | grep -qx "velkor $(dpkg-deb -f "$deb" Version)" || fail "--version is not the package's version"
grep -q "<release version=\"$(dpkg-deb -f "$deb" Version)\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metadata's release is not the package's version"

manual="$scratch/velkor.6"
gzip -dc "$root/usr/share/man/man6/velkor.6.gz" >"$manual"
warnings="$(groff -man -ww -z "$manual" 2>&1)"
[ -z "$warnings" ] || fail "groff: $warnings"
for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$manual" || fail "the manual page lacks $option"
done

desktop-file-validate "$entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
  fail "appstreamcli: $(cat "$scratch/appstream.log")"
lintian "$deb" >"$scratch/lintian.log" 2>/dev/null || true
if grep -q '^E:' "$scratch/lintian.log"; then
  fail "lintian: $(cat "$scratch/lintian.log")"
fi
echo "package checked: $(basename "$deb")"
