#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when missing.
set -euo pipefail

BUILD_PACKAGES=(build-essential cmake pkg-config gettext libgtk2.0-dev libgtk-3-dev libgtk-4-dev libx11-dev libjson-glib-dev fonts-dejavu-core
  python3 librsvg2-bin
  qt6-base-dev qt6-wayland qt6-translations-l10n)
TEST_PACKAGES=(xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick dbus dbus-x11 at-spi2-core
  libatk-adaptor libgail-common python3 python3-pyatspi python3-xlib googletest libgtest-dev
  libbenchmark-dev libxtst-dev weston desktop-file-utils appstream bash-completion gir1.2-pango-1.0)
# ./package builds Debian packages and has lintian check them.
PACKAGE_PACKAGES=(dpkg-dev lintian)

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

install_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: $missing (run as root, or install them with apt-get)" >&2
    exit 1
  fi
  echo "== Installing Debian packages (a few minutes on a fresh machine):" $missing
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  # One line per package as it is unpacked and set up.
  # shellcheck disable=SC2086
  if ! apt-get install -y -q --no-install-recommends $missing |
      { grep --line-buffered -E '^(Unpacking|Setting up) ' || true; }; then
    echo "apt-get could not install the packages" >&2
    exit 1
  fi
  echo "== Packages installed"
}

case "${1:-build}" in
  build) install_packages "${BUILD_PACKAGES[@]}" ;;
  test) install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" ;;
  package) install_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" ;;
esac
