#!/usr/bin/env bash
# The bash completion of rastrel-cli, run as bash runs it: every option the converter's --help
# lists is offered, each option's words after it, and picture files (array texts after
# --from-array). Usage: completion_test.sh COMPLETION CONVERTER SCRATCH
set -u
completion=$1 converter=$2 scratch=$3
if [ ! -f /usr/share/bash-completion/bash_completion ]; then
  echo "Skipped: bash-completion is not installed (bash scripts/install-deps.sh --tests installs it)"
  exit 0
fi
rm -rf "$scratch" "$scratch-bin" && mkdir -p "$scratch/sub" "$scratch-bin" && cd "$scratch" || exit 1
touch logo.png icon.BMP notes.txt firmware.c
ln -s "$converter" "$scratch-bin/rastrel-cli" && PATH="$scratch-bin:$PATH"
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$completion"

failures=0
# What completing the last word of the command line offers, sorted, on one line.
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _rastrel_cli rastrel-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}
expect() {
  local want=$1
  shift
  local got
  got=$(offered "$@")
  if [ "$got" != "$want" ]; then
    echo "rastrel-cli ${*:2}: offered \"$got\", expected \"$want\""
    failures=$((failures + 1))
  fi
}

# Every option of --help, and nothing else.
options=$("$converter" --help | grep -oE '^  (-h,)?--[a-z-]+' | sed 's/^  //; s/-h,//' | sort | tr '\n' ' ')
got=$(offered rastrel-cli --)
if [ "$got" != "$options" ]; then
  echo "rastrel-cli --: offered \"$got\", expected every option of --help: \"$options\""
  failures=$((failures + 1))
fi
expect "--dither " rastrel-cli --di
expect "bmp c header pbm png preview xbm " rastrel-cli --format ""
expect "bmp " rastrel-cli --format b
expect "atkinson floyd-steinberg none ordered " rastrel-cli --dither ""
expect "contain cover stretch " rastrel-cli --fit ""
expect "black white " rastrel-cli --background ""
expect "horizontal vertical " rastrel-cli --layout ""
expect "lsb msb " rastrel-cli --bit-order ""
expect "128x32 128x64 " rastrel-cli --size 12
expect "" rastrel-cli --threshold ""
expect "icon.BMP logo.png sub " rastrel-cli --invert ""
expect "firmware.c icon.BMP logo.png notes.txt sub " rastrel-cli --from-array ""
[ "$failures" -eq 0 ] && echo "completion: all cases offered what they should"
exit "$failures"
