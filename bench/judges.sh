#!/usr/bin/env bash
# Builds the single files as contest platforms build them, g++ -O2 and clang++ -O2 here and
# mingw-w64 g++ -O2 in both thread models (run under wine, whose start-up, a trivial case
# measured in the same turns, is taken off), and prints each against the program, all on one
# thread, on cases long enough that wine's start is under a tenth of the time.
#   bench/judges.sh            (RUNS=5 by default; WINE=the wine64 to run under)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target rotxor_gen single_file rotxor_measure >/dev/null

bin=build/release
runs=${RUNS:-5}
wine=${WINE:-/usr/lib/wine/wine64}
[[ -x $wine ]] || wine=$(command -v wine64)
built=$(mktemp -d)
wineserver=${wine%/*}/wineserver
[[ -x $wineserver ]] || wineserver=$(command -v wineserver)
export WINEPREFIX=$built/wineprefix WINEDEBUG=-all
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$built"' EXIT
mkdir -p "$WINEPREFIX"
# One server that stays for all the runs: one that each run's wine had to start again, after
# the native runs of a turn outlasted its wait, would be timed as the next run's.
"$wineserver" -p </dev/null >/dev/null 2>&1
"$wine" wineboot --init </dev/null >/dev/null 2>&1

options=(-std=c++20 -O2)
judges=()
for compiler in g++ clang++ x86_64-w64-mingw32-g++ x86_64-w64-mingw32-g++-posix; do
  for file in rotxor_gen rotxor_gen_small; do
    name=$compiler-$file
    if [[ $compiler == *mingw32* ]]; then
      "$compiler" "${options[@]}" -static "$bin/single_file/$file.cc" -o "$built/$name.exe" &
    else
      "$compiler" "${options[@]}" "$bin/single_file/$file.cc" -o "$built/$name" &
    fi
    judges+=("$name")
  done
done
wait

one=(/usr/bin/env ROTXOR_THREADS=1)
seconds() { echo "${1% *}"; }
echo "medians of $runs runs, one thread, against the program"
for args in "400000000 1 2 0 0 200000000 200000000 6" "400000000 1 2 0 0 0 0 4"; do
  commands=(/dev/null "${one[@]}" "$bin/gen/rotxor_gen" $args)
  for name in "${judges[@]}"; do
    if [[ -e $built/$name.exe ]]; then
      commands+=(-- /dev/null "${one[@]}" "$wine" "$built/$name.exe" $args)
    else
      commands+=(-- /dev/null "${one[@]}" "$built/$name" $args)
    fi
  done
  commands+=(-- /dev/null "${one[@]}" "$wine" "$built/x86_64-w64-mingw32-g++-rotxor_gen.exe" 1 1 2 0 0 0 0 1)
  mapfile -t row < <("$bin/bench/rotxor_measure" "$runs" "${commands[@]}")
  [[ ${#row[@]} -eq $((${#judges[@]} + 2)) ]] || { echo "judges.sh: a measurement failed" >&2; exit 1; }
  program=$(seconds "${row[0]}")
  start=$(seconds "${row[-1]}")
  echo "$args: the program $program s, wine's start $start s"
  for k in "${!judges[@]}"; do
    name=${judges[$k]}
    time=$(seconds "${row[$((k + 1))]}")
    [[ -e $built/$name.exe ]] && time=$(awk -v a="$time" -v b="$start" 'BEGIN { print a - b }')
    printf '  %-44s %9.4f s %6.2fx  (goal <= 1.3)\n' "$name" "$time" \
      "$(awk -v a="$time" -v b="$program" 'BEGIN { print a / b }')"
  done
done
