#!/usr/bin/env bash
# The installed game: `cmake --install` into a scratch prefix puts the binary, its data,
# the menu entry, the icons, the AppStream metainfo and the manual page where a Linux
# desktop looks for them; the entry and the metainfo pass their validators; the manual
# lists every option of --help; the installed binary runs headless from another folder
# on its installed data. Then `cpack -G DEB` makes a Debian package of the same, which
# installs into and is removed from a scratch dpkg root without leaving a file behind.
# Args: the laberinto binary (in its build folder), a scratch folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash"
e2e_args "$@"
build=$(cd "$(dirname "$bin")" && pwd)
e2e_scratch "$dir"
prefix="$dir/prefix"

cmake --install "$build" --prefix "$prefix" >"$dir/install.log" 2>&1 || { cat "$dir/install.log"; exit 1; }
share="$prefix/share"
check "the binary in bin/" '[[ -x "$prefix/bin/laberinto" ]]'
check "the rooms, pictures and texts under share/laberinto/assets" \
  '[[ -f "$share/laberinto/assets/rooms/sala_1.txt" && -f "$share/laberinto/assets/lang/language_sheet.txt" && -d "$share/laberinto/assets/sprites" ]]'
check "the menu entry passes desktop-file-validate" 'desktop-file-validate "$share/applications/laberinto.desktop"'
check "the entry is a game" 'grep -qx "Categories=Game;ArcadeGame;" "$share/applications/laberinto.desktop"'
meta=$(ls "$share/metainfo/"*.metainfo.xml)
check "the metainfo passes appstreamcli validate --no-net" 'appstreamcli validate --no-net "$meta" >"$dir/appstream.log" 2>&1'
check "it carries the content rating and the game's own screenshots" \
  'grep -q "<content_rating type=\"oars-1.1\">" "$meta" && [[ $(grep -c "docs/pictures/.*\.png</image>" "$meta") -ge 3 ]]'
for s in 16 24 32 48 64 128 256; do
  icon="$share/icons/hicolor/${s}x${s}/apps/laberinto.png"
  check "the ${s}x${s} icon" '[[ -f "$icon" && $(identify -format "%wx%h" "$icon") == ${s}x${s} ]]'
done
# Sharp: the 256 icon is the 16 one with every pixel a 16 x 16 square.
convert "$share/icons/hicolor/16x16/apps/laberinto.png" -scale 1600% "$dir/big.png"
check "the big icon is the small one scaled without smoothing" \
  '[[ $(compare -metric AE "$dir/big.png" "$share/icons/hicolor/256x256/apps/laberinto.png" null: 2>&1) == 0 ]]'
man=$(MANWIDTH=200 man -l "$share/man/man6/laberinto.6" 2>/dev/null)
missing=""
for opt in $("$prefix/bin/laberinto" --help | grep -o '^  --[a-z-]*'); do
  grep -q -- "$opt" <<<"$man" || missing+=" $opt"
done
check "the manual page lists every option${missing:+ (missing:$missing)}" '[[ -z "$missing" ]]'

mkdir -p "$dir/elsewhere"
(cd "$dir/elsewhere" && "$prefix/bin/laberinto" --headless --frames 40 --room Sala_1 --seed 5 \
  --dump-state "$dir/installed.json" >"$dir/run.log" 2>&1) || { cat "$dir/run.log"; exit 1; }
check "the installed game ran from another folder on its installed data" \
  '[[ $(jq_ "$dir/installed.json" "d[\"assets\"]") == "$share/laberinto/assets" && $(jq_ "$dir/installed.json" "d[\"salaActual\"]") == Sala_1 ]]'

# The Debian package, installed into a scratch dpkg root and removed again.
(cd "$dir" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$dir/deb" >"$dir/cpack.log" 2>&1) ||
  { cat "$dir/cpack.log"; exit 1; }
deb=$(ls "$dir/deb/"*.deb)
check "cpack made $(basename "$deb")" '[[ -s "$deb" ]]'
check "it depends on SDL" 'dpkg-deb -f "$deb" Depends | grep -q libsdl2'
root="$dir/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_() { dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless --log=/dev/null "$@"; }
check "it installs" 'dpkg_ -i "$deb" >"$dir/dpkg.log" 2>&1'
check "with the game, its entry, icon, metainfo and manual under /usr" \
  '[[ -x "$root/usr/bin/laberinto" && -f "$root/usr/share/applications/laberinto.desktop" && -f "$root/usr/share/icons/hicolor/256x256/apps/laberinto.png" && -n "$(ls "$root/usr/share/metainfo/")" && -n "$(ls "$root/usr/share/man/man6/"laberinto.6*)" ]]'
check "and is removed" 'dpkg_ --purge laberinto >>"$dir/dpkg.log" 2>&1'
left=$( (find "$root/usr" -type f 2>/dev/null || true) | head -5)
check "leaving no file behind${left:+ ($left)}" '[[ -z "$left" ]]'

e2e_done install_package "$dir"/*.log
