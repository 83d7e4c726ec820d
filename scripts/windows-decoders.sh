#!/usr/bin/env bash
# Builds the Windows converter's picture decoders (libspng, libjpeg-turbo, giflib) as static
# MinGW-w64 libraries from Debian's own source packages, the same versions as the Linux build's
# packages, and prints the folder they are installed in as its last line:
#   bash scripts/windows-decoders.sh SCRATCH_FOLDER
# The sources are fetched by debian-sources.sh and checked against Debian's signed index and
# their .dsc. Both the sources and the built libraries are kept in ${XDG_CACHE_HOME:-~/.cache}/rastrel (RASTREL_CACHE overrides it), so a
# second build neither fetches nor compiles them again. Messages go to standard error.
set -euo pipefail

scratch=${1:?usage: windows-decoders.sh SCRATCH_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
host=x86_64-w64-mingw32
started=$(date +%s)
say() { echo "windows-decoders: $*" >&2; }

# Debian source package and the Linux build's development package of each decoder.
# shellcheck source=debian-sources.sh
source "$here/debian-sources.sh"
hold_cache_lock windows-decoders
fetch_sources libspng:libspng-dev libjpeg-turbo:libjpeg62-turbo-dev giflib:libgif-dev

toolchain=$here/../cmake/mingw-w64-x86_64.cmake

# The built libraries are kept under a key of everything that goes into them: the sources'
# versions, zlib and nasm, the compiler, and the whole text of this script, of
# debian-sources.sh and of the toolchain file (a rebuild takes a few minutes).
key_text="$(for s in libspng libjpeg-turbo giflib; do echo "$s ${version[$s]}"; done)
$(dpkg-query -W -f='${Package} ${Version}\n' libz-mingw-w64-dev nasm 2>/dev/null)
$($host-gcc-posix -dumpfullversion)
$(cat "$0" "$here/debian-sources.sh" "$toolchain" | sha256sum | cut -d' ' -f1)"
key=$(echo "$key_text" | sha256sum | cut -c1-12)
prefix=$cache/mingw-decoders/spng-${version[libspng]#*:}_jpeg-${version[libjpeg-turbo]#*:}_gif-${version[giflib]#*:}_$key
if [ -f "$prefix/done" ]; then
  say "using the decoders built before in $prefix"
  echo "$prefix"
  exit 0
fi

work=$scratch/decoders
rm -rf "$work" "$prefix.partial"
mkdir -p "$work" "$prefix.partial/include" "$prefix.partial/lib" "$prefix.partial/licenses"
# The tools' own output goes to a log, shown only when a step fails.
log=$scratch/decoders.log
: >"$log"
quietly() {
  "$@" >>"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    say "failed: $* (the whole log: $log)"
    exit 1
  }
}
stage=$prefix.partial
for s in libspng libjpeg-turbo giflib; do
  say "unpacking $s ${version[$s]}"
  # Checks every file against the .dsc and applies Debian's patches.
  quietly dpkg-source --no-copy -x "$(dsc_of "$s" "${version[$s]}")" "$work/$s"
done

# A library's licence texts for the Windows archive: upstream's files, then Debian's copyright file,
# which names every holder.
licence() {
  local name=$1
  shift
  {
    echo "$name ${version[$name]} (Debian source package), linked into rastrel-cli.exe"
    for file in "$@" "$work/$name/debian/copyright"; do
      printf '\n==== %s ====\n\n' "${file#"$work/$name/"}"
      cat "$file"
    done
  } >"$stage/licenses/$name.txt"
}

common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX="$stage")

# libspng as Debian configures it: no architecture-specific filter code (SPNG_DISABLE_OPT). Its
# one source file is compiled directly (its CMake file cannot make a static library alone); zlib
# comes from libz-mingw-w64-dev.
say "building libspng"
mkdir -p "$work/libspng-build"
quietly $host-gcc-posix -std=c99 -O2 -DSPNG_STATIC -DSPNG_DISABLE_OPT=1 -c "$work/libspng/spng/spng.c" \
  -o "$work/libspng-build/spng.o"
quietly $host-ar rcs "$stage/lib/libspng.a" "$work/libspng-build/spng.o"
cp "$work/libspng/spng/spng.h" "$stage/include/"
licence libspng "$work/libspng/LICENSE"

# libjpeg-turbo with its SIMD code (nasm), the libjpeg 6.2 interface as in libjpeg62-turbo.
say "building libjpeg-turbo"
quietly cmake -S "$work/libjpeg-turbo" -B "$work/libjpeg-turbo-build" "${common[@]}" -DENABLE_SHARED=OFF \
  -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm
quietly cmake --build "$work/libjpeg-turbo-build" -j2 --target jpeg-static
cp "$work/libjpeg-turbo-build/libjpeg.a" "$stage/lib/"
cp "$work/libjpeg-turbo-build/jconfig.h" "$work/libjpeg-turbo/jpeglib.h" "$work/libjpeg-turbo/jmorecfg.h" \
  "$work/libjpeg-turbo/jerror.h" "$stage/include/"
licence libjpeg-turbo "$work/libjpeg-turbo/LICENSE.md" "$work/libjpeg-turbo/README.ijg"

# giflib's library by its own makefile.
say "building giflib"
quietly make -C "$work/giflib" -j2 libgif.a CC="$host-gcc-posix" AR="$host-ar" OFLAGS=-O2
cp "$work/giflib/libgif.a" "$stage/lib/"
cp "$work/giflib/gif_lib.h" "$stage/include/"
licence giflib "$work/giflib/COPYING"

echo "$key_text" >"$stage/done"
rm -rf "$prefix"
mv "$stage" "$prefix"
rm -rf "$work"
say "built in $prefix in $(($(date +%s) - started)) s"
echo "$prefix"
