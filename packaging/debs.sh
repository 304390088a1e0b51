#!/usr/bin/env bash
# Makes the Debian packages from a configured and built build directory:
# "dialogtest" (the command, catalogues, manual page, desktop entry, icon,
# metadata, completion) and one "dialogtest-<toolkit>" per toolkit the build
# made, each its toolkit's program. The toolkits, their names and the version
# are read from the built program itself; each package's dependencies are
# computed from its binaries (dpkg-shlibdeps).
#
#   packaging/debs.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$(realpath "$1")
mkdir -p "$2"
out=$(realpath "$2")
here=$(dirname "$(realpath "$0")")

MAINTAINER="DialogTest developers <dialogtest@example.org>"
arch=$(dpkg --print-architecture)
# The first toolkit's program of toolkits.txt the build made.
source "$here/../scripts/toolkit_table.sh"
program=
while read -r name; do
  [ -x "$build/$name" ] && { program=$build/$name; break; }
done < <(toolkit_column 3)
[ -n "$program" ] || { echo "debs.sh: $build holds no toolkit's program" >&2; exit 1; }
version=$("$program" --version | sed -n 's/^dialogtest \([^ ]*\) .*/\1/p')
help=$(LC_ALL=C.UTF-8 LANGUAGE= "$program" --help)
# "Toolkits installed: gtk2 (GTK+ 2), gtk3 (GTK 3)." as lines "gtk2 GTK+ 2".
toolkits=$(sed -n 's/^Toolkits installed: //p' <<<"$help" | sed 's/\.$//; s/), /)\n/g' |
  sed 's/^\([^ ]*\) (\(.*\))$/\1 \2/')
[ -n "$version" ] && [ -n "$toolkits" ] || { echo "debs.sh: $program gives no version or toolkits" >&2; exit 1; }
# The packages' changelog names the version the program says it is.
logged=$(sed -n '1s/^dialogtest (\([^)]*\)).*/\1/p' "$here/changelog")
[ "$logged" = "$version" ] || { echo "debs.sh: packaging/changelog is at $logged, the program at $version" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dpkg-shlibdeps reads the package names from a source tree's control file.
mkdir -p "$work/src/debian"
printf 'Source: dialogtest\n\nPackage: dialogtest\nArchitecture: any\n' >"$work/src/debian/control"

# stage_package NAME COMPONENT: the component installed into a tree of its own.
stage_package() {
  local root=$work/$1
  DESTDIR=$root cmake --install "$build" --prefix /usr --component "$2" >/dev/null
  # As Debian strips: no debugging symbols, no compiler notes.
  find "$root/usr" -type f -perm -u+x -exec strip --remove-section=.comment --remove-section=.note {} +
  mkdir -p "$root/DEBIAN" "$root/usr/share/doc/$1"
  install -m 644 "$here/copyright" "$root/usr/share/doc/$1/copyright"
  gzip -9n -c "$here/changelog" >"$root/usr/share/doc/$1/changelog.gz"
  if [ -d "$root/usr/share/man" ]; then
    find "$root/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9n {} +
  fi
  if [ -f "$here/$1.lintian-overrides" ]; then
    mkdir -p "$root/usr/share/lintian/overrides"
    install -m 644 "$here/$1.lintian-overrides" "$root/usr/share/lintian/overrides/$1"
  fi
  find "$root" -type d -exec chmod 755 {} +
  find "$root/usr" -type f ! -perm -u+x -exec chmod 644 {} +
  find "$root/usr" -type f -perm -u+x -exec chmod 755 {} +
}

# shlib_depends NAME: the libraries its binaries need, as package relations.
shlib_depends() {
  local root=$work/$1 binaries
  mapfile -t binaries < <(find "$root/usr/bin" "$root/usr/libexec" -type f -perm -u+x 2>/dev/null)
  [ "${#binaries[@]}" -gt 0 ] || return 0
  (cd "$work/src" && dpkg-shlibdeps -O "${binaries[@]}" 2>/dev/null) | sed -n 's/^shlibs:Depends=//p'
}

# finish_package NAME "DEPENDS BESIDE THE LIBRARIES" "ANOTHER CONTROL FIELD" "DESCRIPTION"
finish_package() {
  local root=$work/$1 depends
  depends=$(shlib_depends "$1")
  [ -z "$2" ] || depends="$2${depends:+, $depends}"
  {
    echo "Package: $1"
    echo "Version: $version"
    echo "Architecture: $arch"
    echo "Maintainer: $MAINTAINER"
    echo "Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)"
    [ -z "$depends" ] || echo "Depends: $depends"
    [ -z "${3-}" ] || echo "$3"
    echo "Section: devel"
    echo "Priority: optional"
    echo "Description: $4"
  } >"$root/DEBIAN/control"
  (cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
  chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
  dpkg-deb --root-owner-group -Zxz --build "$root" "$out/${1}_${version}_${arch}.deb" >/dev/null
  echo "$out/${1}_${version}_${arch}.deb"
}

ABOUT=" DialogTest composes a message dialog (its type, any of the twelve
 standard buttons, a caption and a message) and shows it two ways: built
 from the tool's own custom-drawn controls, and as the toolkit's native
 message dialog. From a script, one dialog is shown on its own and its
 answer becomes the exit status."

toolkit_packages=()
while read -r name title; do
  stage_package "dialogtest-$name" "$name"
  toolkit_packages+=("dialogtest-$name")
  # Qt finds its Wayland plugin at run time only: no library names it.
  recommends=
  [ "$name" != qt6 ] || recommends="Recommends: qt6-wayland"
  finish_package "dialogtest-$name" "dialogtest (= $version)" "$recommends" "message dialog tester on $title
$ABOUT
 .
 This package holds the program that runs on $title; the dialogtest
 command (package dialogtest) runs it."
done <<<"$toolkits"

stage_package dialogtest common
finish_package dialogtest "" "Recommends: $(printf '%s | ' "${toolkit_packages[@]}" | sed 's/ | $//')" \
  "message dialog tester
$ABOUT
 .
 This package holds the dialogtest command, its translations, manual page,
 desktop entry and bash completion; each toolkit's program comes in a
 package of its own (dialogtest-gtk2, dialogtest-gtk3, ...)."
