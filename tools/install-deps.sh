#!/usr/bin/env bash
# Installs the Debian packages the project needs; quiet and quick when all are there.
set -euo pipefail
packages=(
  cmake make g++ ccache googletest libgtest-dev libbenchmark-dev libopencv-dev
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  wine wine64 xvfb xauth x11-utils imagemagick fonts-liberation
  clang libclang-rt-14-dev
  libx11-dev libxext-dev libxtst-dev libxrandr-dev dpkg-dev
  emscripten nodejs node-acorn binaryen clang-14 lld-14 llvm-14
  chromium firefox-esr openbox xdotool x11-apps x11-xserver-utils x11-xkb-utils python3
  weston xwayland
  libglib2.0-dev libpipewire-0.3-dev libwayland-dev libwayland-bin wayland-protocols
  gnome-shell xdg-desktop-portal xdg-desktop-portal-gnome pipewire pipewire-bin wireplumber
  dbus-daemon dbus-bin libglib2.0-bin dconf-service dconf-gsettings-backend at-spi2-core procps
  python3-gi python3-dbusmock gir1.2-atspi-2.0 gir1.2-gstreamer-1.0 gstreamer1.0-pipewire
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  kwin-wayland xdg-desktop-portal-kde qtwayland5 plasma-wayland-protocols qtbase5-dev
  qml-module-org-kde-kirigami2 qml-module-qtquick-controls2 qml-module-qtquick-layouts
  qml-module-qtquick-window2 qml-module-org-kde-qqc2desktopstyle
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-wayland libcurl4-openssl-dev
  lintian desktop-file-utils appstream
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
