#!/usr/bin/env bash
# Writes what two builds must agree on after a change of shape: for every test picture and
# array text, the converter's standard output (as a digest), its messages and exit code under
# a set of option lines, and the picture page's view, raster and frame (window_rasters). Run
# it with the programs of each build and compare the folders with diff. Prints figures only;
# it is not a test.
#   bash bench/outputs.sh CLI WINDOW_RASTERS OUT_DIR [DATA_DIR]
set -u
cli=$1
rasters=$2
out=$3
data=${4:-$(dirname "$0")/../tests/data}
data=$(cd "$data" && pwd)
mkdir -p "$out"
: >"$out/cli.txt"
mapfile -t files < <(find "$data" -type f \( -iname '*.bmp' -o -iname '*.png' -o -iname '*.jpg' -o -iname '*.jpeg' \
  -o -iname '*.gif' -o -iname '*.pbm' -o -iname '*.xbm' -o -iname '*.txt' -o -iname '*.h' -o -iname '*.c' \) | sort)
sets=("" "--size 128x64" "--size 128x64 --dither" "--format header --size 33x17 --fit contain"
  "--layout horizontal --bit-order msb --size 40x20" "--frames --size 16x8" "--format xbm --size 30x10"
  "--format pbm --size 30x10 --invert" "--threshold 30% --fit cover --size 64x32")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# One line a run: the file, the options, the exit code, the output's digest and the messages.
run() {
  local file=$1 label=$2 rc
  shift 2
  "$cli" "$@" "$file" >"$scratch/out" 2>"$scratch/err"
  rc=$?
  printf '%s | %s | rc=%d out=%s err=%s\n' "${file#"$data"/}" "$label" "$rc" "$(md5sum <"$scratch/out" | cut -c1-12)" \
    "$(tr '\n' '~' <"$scratch/err" | sed "s|$data||g")" >>"$out/cli.txt"
}
for f in "${files[@]}"; do
  for s in "${sets[@]}"; do
    # shellcheck disable=SC2086 # an option line is its words
    run "$f" "$s" $s
  done
  case "$f" in *.txt | *.h | *.c)
    for s in "" "--format header" "--format png" "--layout horizontal"; do
      # shellcheck disable=SC2086
      run "$f" "from-array $s" --from-array $s
    done ;;
  esac
done
"$rasters" "${files[@]}" 2>&1 | sed "s|$data||g" >"$out/window.txt"
wc -l "$out"/*.txt
