#!/usr/bin/env bash
# Installs the Debian packages that Rastrel needs, and nothing that is already there. Uses sudo
# when not run as root.
#   bash scripts/install-deps.sh           building and running the program and the converter
#   bash scripts/install-deps.sh --tests   that, and everything the tests use
set -euo pipefail

packages=(
  cmake ninja-build g++                            # the build
  libcli11-dev                                     # the converter's option parser
  qt6-base-dev qt6-base-dev-tools libgl-dev        # the window
  libspng-dev libjpeg62-turbo-dev libgif-dev       # the converter's PNG, JPEG and GIF readers
  qt6-translations-l10n                            # the toolkit's own menus and dialogs in the user's language
  help2man                                         # the manual pages, made from --help
)
test_packages=(
  clang libclang-rt-14-dev                         # sanitizers and libFuzzer
  libgtest-dev                                     # the tests
  xvfb xauth xdotool xclip x11-utils fonts-dejavu-core fonts-liberation2 # real windows
  openbox                                          # a window manager that frames them
  imagemagick time                                 # the benchmark's comparison and memory figures
  netpbm python3-pil                               # outside readers of the rows, XBM and PBM the converter writes
  libjpeg-turbo-progs                              # djpeg, the outside decoder the JPEG reader is checked against
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 # the Windows build and its tests under Wine
  gcc-avr avr-libc simavr                          # headers compiled for an ATmega328P and run in a simulator
  libsimavr-dev libsimavrparts1                    # the SSD1306 harness: simavr as a library, its display model
  gcc-arm-none-eabi libnewlib-arm-none-eabi        # headers compiled for a Cortex-M0
  libz-mingw-w64-dev nasm dpkg-dev debian-archive-keyring # the Windows decoders, built from Debian's sources
  lintian                                          # checks the Debian package (dpkg-dev makes it)
  bash-completion                                  # runs the converter's completion
  clang-format                                     # the code's layout, checked in CI
  ccache                                           # CI's compile cache
)
case "${1:-}" in
  --tests) packages+=("${test_packages[@]}") ;;
  "") ;;
  *) echo "usage: bash scripts/install-deps.sh [--tests]" >&2; exit 2 ;;
esac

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
