#!/usr/bin/env bash
# Builds the Qt that the Windows window links: Debian's own qt6-base source (the version of the
# Linux build's qt6-base-dev) cross-compiled with MinGW-w64 into static libraries with Core, Gui,
# Widgets, Test and the windows platform plugin, against Debian's host tools (moc, rcc, uic).
#   bash scripts/windows-qt.sh SCRATCH_FOLDER
# It prints the folder Qt is installed in as its last line. The source (shared with
# windows-decoders.sh) and the installed Qt are kept in ${XDG_CACHE_HOME:-~/.cache}/rastrel
# (RASTREL_CACHE overrides it): only the first run builds, which takes half an hour to an hour
# of two cores; later runs return at once. Messages go to standard error.
set -euo pipefail

scratch=${1:?usage: windows-qt.sh SCRATCH_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
host=x86_64-w64-mingw32
started=$(date +%s)
say() { echo "windows-qt: $*" >&2; }

# shellcheck source=debian-sources.sh
source "$here/debian-sources.sh"
hold_cache_lock windows-qt
fetch_sources qt6-base:qt6-base-dev
qt_version=${version[qt6-base]}

# What the window needs and nothing more. Three features go off so that Debian's 6.4.2 builds:
# - tabletevent: Debian's source leaves out the third-party wintab headers;
# - dynamicgl: without OpenGL the platform plugin cannot build with it;
# - directwrite3: without Direct2D its font database is left out of Qt Gui while the platform
#   plugin still asks for it (the GDI one serves by default).
# The bundled zlib, libpng, PCRE2 and HarfBuzz are used, since MinGW has none of them (but zlib)
# as static libraries.
options=(
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF
  -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_dynamicgl=OFF -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
  -DFEATURE_freetype=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF
)

# This script's text is not in the key, so that editing a comment or a message costs no hour of
# building: raise `recipe` when a change outside `options` changes the Qt it builds (the
# configure line below, the unpacking).
recipe=1
toolchain=$here/../cmake/mingw-w64-x86_64.cmake

# The installed Qt is kept under a key of everything that goes into it: the source's version,
# the compiler, the MinGW headers and the host tools, the options, this script's recipe number
# and the toolchain file (its lines but comments and blank ones, by their hash).
key_text="qt6-base $qt_version
$($host-g++-posix -dumpfullversion)
$(dpkg-query -W -f='${Package} ${Version}\n' mingw-w64-x86-64-dev qt6-base-dev-tools 2>/dev/null)
${options[*]}
recipe $recipe
toolchain $(grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' "$toolchain" | sha256sum | cut -d' ' -f1)"
key=$(echo "$key_text" | sha256sum | cut -c1-12)
qt_short=${qt_version#*:}
qt_short=${qt_short%%+*}
prefix=$cache/qt-$qt_short-mingw-static-$key

# Qt's licence texts for the Windows archive: the LGPL-3 and the GPL-3 it builds on, then
# Debian's copyright file, which names every holder and licence in the source (the third-party
# code that Qt carries among them). Taken from the fetched archives, checked by apt.
licence() {
  local into=$1 texts
  texts=$(mktemp -d "$scratch/qt-licence.XXXXXX")
  local debian_version=${qt_version#*:} orig debian
  orig=$(ls "$sources"/qt6-base_"${debian_version%-*}".orig.tar.*)
  debian=$(ls "$sources"/qt6-base_"$debian_version".debian.tar.*)
  tar -xf "$orig" -C "$texts" --strip-components=1 --wildcards '*/LICENSES/LGPL-3.0-only.txt' \
    '*/LICENSES/GPL-3.0-only.txt'
  tar -xf "$debian" -C "$texts" debian/copyright
  mkdir -p "$into/licenses"
  {
    echo "Qt $qt_short, qt6-base $qt_version (Debian source package), linked into rastrel.exe"
    for file in LICENSES/LGPL-3.0-only.txt LICENSES/GPL-3.0-only.txt debian/copyright; do
      printf '\n==== %s ====\n\n' "$file"
      cat "$texts/$file"
    done
  } >"$into/licenses/qt6-base.txt"
  rm -rf "$texts"
}

if [ -f "$prefix/done" ]; then
  say "using the Qt built before in $prefix"
  [ -f "$prefix/licenses/qt6-base.txt" ] || licence "$prefix"
  echo "$prefix"
  exit 0
fi

work=$scratch/windows-qt
rm -rf "$work" "$prefix.partial"
mkdir -p "$work"
log=$scratch/windows-qt.log
: >"$log"
quietly() {
  "$@" >>"$log" 2>&1 || {
    tail -n 60 "$log" >&2
    say "failed: $* (the whole log: $log)"
    exit 1
  }
}

say "unpacking qt6-base $qt_version"
# Checks every file against the .dsc and applies Debian's patches.
quietly dpkg-source --no-copy -x "$(dsc_of qt6-base "$qt_version")" "$work/source"

say "configuring (the whole log: $log)"
quietly cmake -S "$work/source" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR= \
  -DCMAKE_INSTALL_PREFIX="$prefix.partial" -DCMAKE_STAGING_PREFIX="$prefix.partial" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$(dirname "$(ls -d /usr/lib/*/cmake/Qt6CoreTools | head -n 1)")" \
  "${options[@]}"
built=$(date +%s)
say "building (about half an hour to an hour on two cores)"
quietly cmake --build "$work/build" -j "$(nproc)"
quietly cmake --install "$work/build"

licence "$prefix.partial"
echo "$key_text" >"$prefix.partial/done"
rm -rf "$prefix"
mv "$prefix.partial" "$prefix"
rm -rf "$work"
say "built in $(($(date +%s) - built)) s ($(($(date +%s) - started)) s with fetching and configuring), installed in $prefix"
echo "$prefix"
