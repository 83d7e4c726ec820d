#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Rastrel need, and nothing
# that is already there. Uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev   # compilers; clang for sanitizers and libFuzzer
  libgtest-dev libcli11-dev                        # tests, converter's option parser
  qt6-base-dev qt6-base-dev-tools libgl-dev        # the window
  xvfb xauth xdotool xclip x11-utils fonts-dejavu-core fonts-liberation2 # real windows
  openbox                                          # a window manager that frames them
  imagemagick time                                 # the benchmark's comparison and memory figures
  libspng-dev libjpeg62-turbo-dev libgif-dev       # the converter's PNG, JPEG and GIF readers
  libjpeg-turbo-progs                              # djpeg, the outside decoder the JPEG reader is checked against
  qt6-translations-l10n                            # the toolkit's own menus and dialogs in the user's language
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 # the Windows build and its tests under Wine
  gcc-avr avr-libc simavr                          # headers compiled for an ATmega328P and run in a simulator
  gcc-arm-none-eabi libnewlib-arm-none-eabi        # headers compiled for a Cortex-M0
  libz-mingw-w64-dev nasm dpkg-dev debian-archive-keyring # the Windows decoders, built from Debian's sources
  lintian                                          # checks the Debian package (dpkg-dev makes it)
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
