# The benchmarks' measures, sourced by run.sh and layouts.sh: they expect `runs` and `scratch`.

# median milliseconds (wall clock), peak kB and least CPU milliseconds (user + system) of
# `runs` runs of a command; a command that fails stops the benchmark. CPU time is the steadier
# figure on a machine shared with other work.
measure() {
  local times=() peaks=() cpus=() start end
  for _ in $(seq "$runs"); do
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>"$scratch/err" || { echo "failed: $* ($(head -n 1 "$scratch/err"))" >&2; exit 1; }
    end=$EPOCHREALTIME
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
    /usr/bin/time -f "%M %U %S" -o "$scratch/peak" "$@" >/dev/null 2>&1
    peaks+=("$(cut -d' ' -f1 "$scratch/peak")")
    cpus+=("$(awk '{ printf "%.0f", ($2 + $3) * 1000 }' "$scratch/peak")")
  done
  local t m c
  t=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
  m=$(printf '%s\n' "${peaks[@]}" | sort -n | tail -n 1)
  c=$(printf '%s\n' "${cpus[@]}" | sort -n | head -n 1)
  echo "$t $m $c"
}

mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# b / a; "-" when a is below what time can measure (10 ms of CPU)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0) printf "%.1fx", b / a; else print "-" }'; }
