#!/usr/bin/env bash
# Installs the build into a scratch root (DESTDIR) and runs the installed
# game from there: --version, and --check with the data found from the
# program's prefix and from $STOREYS_DATA; a copy of the program alone must
# name every place it looked. Then the desktop entry, the AppStream metainfo
# and the icons are validated.
# Usage: install_test.sh CMAKE BUILD_DIR PREFIX BINDIR DATADIR VERSION APP_ID
set -euo pipefail
cmake=$1 build=$2 prefix=$3 bindir=$4 datadir=$5 version=$6 id=$7
fail() {
  echo "install test: $1" >&2
  exit 1
}

root=$(realpath "$build")/tests/install-root
rm -rf "$root"
DESTDIR=$root "$cmake" --install "$build" >/dev/null
bin=$root$prefix/$bindir/storeys
share=$root$prefix/$datadir
[ -x "$bin" ] || fail "no program at $bin"

out=$(env -u STOREYS_DATA "$bin" --version)
[ "$out" = "storeys $version" ] || fail "--version printed '$out', not 'storeys $version'"

# Found from the prefix the program is installed in, and from $STOREYS_DATA.
out=$(env -u STOREYS_DATA "$bin" --check) || fail "--check without \$STOREYS_DATA failed:"$'\n'"$out"
grep -q ' files checked, 0 problems$' <<<"$out" || fail "--check: $out"
out=$(STOREYS_DATA=$share/storeys "$bin" --check) || fail "--check on \$STOREYS_DATA failed:"$'\n'"$out"
grep -q ' files checked, 0 problems$' <<<"$out" || fail "--check: $out"

# The program alone in a folder finds nothing (unless this machine has the
# game installed at the configured prefix) and says where it looked.
if [ ! -e "$prefix/$datadir/storeys/scenes/scenes.json" ]; then
  mkdir -p "$root/alone/$bindir"
  cp "$bin" "$root/alone/$bindir/storeys"
  if err=$(env -u STOREYS_DATA "$root/alone/$bindir/storeys" --check 2>&1); then fail "--check succeeded without any data"; fi
  for place in "\$STOREYS_DATA: (not set)" "next to the program: $root/alone/$bindir/assets" \
    "the prefix the program is in: $root/alone/$datadir/storeys" "the configured install prefix: $prefix/$datadir/storeys"; do
    grep -qF -- "$place" <<<"$err" || fail "the message does not name '$place':"$'\n'"$err"
  done
fi

desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate failed"
appstreamcli validate --no-net --strict "$share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "appstreamcli validate failed: $(appstreamcli validate --no-net --strict "$share/metainfo/$id.metainfo.xml")"
grep -q "version=\"$version\"" "$share/metainfo/$id.metainfo.xml" || fail "the metainfo's release is not $version"
for size in 16 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no icon $icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$icon is ${w}x$h"
done
rm -rf "$root"
echo "install test: passed"
