# The cache that the Windows builds share, and Debian's source packages fetched into it; sourced
# by windows-decoders.sh and windows-qt.sh.
#   hold_cache_lock NAME
# Lets one run of a script build into the cache at a time: a second run (another build tree, an
# IDE configuring both Windows presets) waits for the first and then finds what it built.
#   fetch_sources SOURCE:DEV_PACKAGE...
# For each source package it takes the version of the Linux build's development package (the
# newest Debian has when that package is not installed), fetches what the cache lacks with
# apt-get through a source list and state of our own (the system's apt configuration is left as
# it is; apt checks the files against Debian's signed index), and leaves the versions in
# `version[SOURCE]`. `dsc_of SOURCE VERSION` names a fetched .dsc; dpkg-source -x checks the
# unpacked files against it.

cache=${RASTREL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rastrel}
sources=$cache/sources
declare -A version

hold_cache_lock() {
  mkdir -p "$cache"
  exec 8>"$cache/$1.lock"
  flock 8
}

apt_options=(
  -o Dir::Etc::sourcelist="$sources/apt/sources.list" -o Dir::Etc::sourceparts=-
  -o Dir::State="$sources/apt/state" -o Dir::State::status=/var/lib/dpkg/status
  -o Dir::Cache="$sources/apt/cache" -o APT::Sandbox::User="$(id -un)" -q
)

# A .dsc name holds the version without its epoch.
dsc_of() { echo "$sources/${1}_${2#*:}.dsc"; }

fetch_sources() {
  local entry source dev dsc wanted=() started
  started=$(date +%s)
  # Both scripts share the sources and apt's state: one fetches at a time.
  mkdir -p "$sources"
  exec 9>"$sources/fetch.lock"
  flock 9
  for entry in "$@"; do
    source=${entry%%:*}
    dev=${entry#*:}
    version[$source]=$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null || true)
    if [ -z "${version[$source]}" ] || [ ! -f "$(dsc_of "$source" "${version[$source]}")" ]; then
      wanted+=("$source${version[$source]:+=${version[$source]}}")
    fi
  done
  if [ ${#wanted[@]} -eq 0 ]; then
    flock -u 9
    return 0
  fi

  echo "fetching ${wanted[*]} into $sources" >&2
  mkdir -p "$sources/apt/state/lists/partial" "$sources/apt/cache/archives/partial"
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  {
    echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main"
    echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main"
    echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main"
  } >"$sources/apt/sources.list"
  apt-get "${apt_options[@]}" update >&2
  (cd "$sources" && apt-get "${apt_options[@]}" source --download-only "${wanted[@]}" >&2)
  echo "fetched in $(($(date +%s) - started)) s" >&2
  for entry in "$@"; do
    source=${entry%%:*}
    if [ -z "${version[$source]}" ]; then
      dsc=$(ls -t "$sources/${source}"_*.dsc | head -n 1)
      version[$source]=$(sed -n 's/^Version: //p' "$dsc")
    fi
  done
  flock -u 9
}
