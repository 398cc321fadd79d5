#!/usr/bin/env bash
# Builds the release preset and prints each figure of the generator against its floor, all
# measured in this one run, the commands of a row in turns: the largest case with all its
# flips on all threads and on one (against the LCG loop and the buckets' bytes through
# memory) and to a file, the cost of a flip by the line's length, 10^8 with all its flips,
# the largest flip-free case to a file, peak memory, and on one thread the generic kernel
# and the small single file (built as a judge builds it) against the AVX2 program.
#   bench/ratios.sh            (RUNS=3 by default; OUT=path of the scratch output file;
#                               THREADS=the thread count of "all", by default every CPU)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target rotxor_gen rotxor_gen_small single_file \
  rotxor_write_floor rotxor_lcg_floor rotxor_bandwidth_floor rotxor_measure >/dev/null

bin=build/release
runs=${RUNS:-3}
out=${OUT:-${TMPDIR:-/tmp}/rotxor-bench.out}
all=${THREADS:-$(nproc)}
trap 'rm -f "$out"' EXIT

# measure OUTPUT PROGRAM ARGS... [-- OUTPUT PROGRAM ARGS...]... -> "seconds peak_kib" a line
# per command; the commands run in turns, so that each meets the same spells of a busy machine.
measure() { "$bin/bench/rotxor_measure" "$runs" "$@"; }
seconds() { echo "${1% *}"; }
kib() { echo "${1#* }"; }
ratio() { awk -v a="$(seconds "$1")" -v b="$(seconds "$2")" 'BEGIN { printf "%.2f", a / b }'; }
# measured COUNT: stops the script unless the last measure printed COUNT lines into row.
measured() { [[ ${#row[@]} -eq $1 ]] || { echo "ratios.sh: a measurement failed" >&2; exit 1; }; }
gen() { echo /usr/bin/env "ROTXOR_THREADS=$1" "$bin/gen/rotxor_gen"; }
line() {
  printf '%-66s %9s %9s %7s' "$1" "$(seconds "$2")" "$(seconds "$3")" "$(ratio "$2" "$3")"
  if [[ -n $4 ]]; then printf '  (goal %s)' "$4"; fi
  printf '\n'
}

echo "threads: $all of $(nproc) CPUs; medians of $runs runs"
printf '%-66s %9s %9s %7s\n' "row" "seconds" "floor" "ratio"

largest=2147483647
# The bytes its buckets write and read again: three a flip, 2^31 - 1 flips a line.
bucket_bytes=$((2 * largest * 3))
mapfile -t row < <(measure \
  /dev/null $(gen "$all") $largest 1 2 0 0 $largest $largest 1 -- \
  /dev/null $(gen 1) $largest 1 2 0 0 $largest $largest 1 -- \
  /dev/null "$bin/bench/rotxor_lcg_floor" $largest 1 2 -- \
  /dev/null "$bin/bench/rotxor_bandwidth_floor" $bucket_bytes "$all" -- \
  /dev/null "$bin/bench/rotxor_bandwidth_floor" $bucket_bytes 1 -- \
  "$out" $(gen "$all") $largest 1 2 0 0 $largest $largest 1 -- \
  "$out" "$bin/bench/rotxor_write_floor" $((2 * largest + 4)))
measured 7
line "largest case with all its flips, all threads, against the LCG loop" "${row[0]}" "${row[2]}" "<= 0.7"
line "  the same against the buckets' bytes through memory, all threads" "${row[0]}" "${row[3]}" ""
line "the same on one thread, against the LCG loop" "${row[1]}" "${row[2]}" "<= 3.5"
line "  the same against the buckets' bytes through memory, one thread" "${row[1]}" "${row[4]}" ""
line "the largest case with its flips to a file, against writing its bytes" "${row[5]}" "${row[6]}" "<= 1.5"
largest_flips=${row[0]}

n=100000000
mapfile -t row < <(measure \
  /dev/null $(gen "$all") $n 1 2 0 0 $n $n 1 -- \
  /dev/null "$bin/bench/rotxor_lcg_floor" $n 1 2)
measured 2
line "10^8 with 10^8 + 10^8 flips, all threads, against the LCG loop" "${row[0]}" "${row[1]}" "<= 0.6"

# A flip's cost on one thread: the case with as many flips on each line as it has bits,
# less the case without flips, over the flips.
per_flip() {
  mapfile -t row < <(measure \
    /dev/null $(gen 1) "$1" 1 2 0 0 "$1" "$1" 1 -- \
    /dev/null $(gen 1) "$1" 1 2 0 0 0 0 1)
  measured 2
  awk -v a="$(seconds "${row[0]}")" -v b="$(seconds "${row[1]}")" -v n="$1" \
    'BEGIN { printf "%.3f", (a - b) * 1e9 / (2 * n) }'
}
at_8=$(per_flip 100000000)
at_9=$(per_flip 1000000000)
at_31=$(per_flip $largest)
printf '%-66s %s, %s, %s ns (%.2fx, %.2fx)  (goal <= 1.8)\n' \
  "ns a flip on one thread at 10^8, 10^9, 2^31 - 1" "$at_8" "$at_9" "$at_31" \
  "$(awk -v a="$at_9" -v b="$at_8" 'BEGIN { print a / b }')" \
  "$(awk -v a="$at_31" -v b="$at_8" 'BEGIN { print a / b }')"

bytes=$((2 * largest + 4))
mapfile -t row < <(measure \
  "$out" $(gen "$all") $largest 1 2 0 0 0 0 1 -- \
  "$out" "$bin/bench/rotxor_write_floor" $bytes)
measured 2
line "largest flip-free case to a file, against writing its bytes" "${row[0]}" "${row[1]}" "<= 1.3"

printf '%-66s %9s KiB  (goal <= %s KiB)\n' "peak memory of the largest case with its flips" \
  "$(kib "$largest_flips")" $((600 * 1024))

# The generic kernel (the small program) and the small single file as a judge builds it, each
# against the AVX2 program, on one thread, with many flips and with none.
judged=$(mktemp -d)
trap 'rm -f "$out"; rm -rf "$judged"' EXIT
g++ -std=c++20 -O2 "$bin/single_file/rotxor_gen_small.cc" -o "$judged/rotxor_gen"
for args in "100000000 1 2 0 0 50000000 50000000 6" "100000000 1 2 0 0 0 0 4"; do
  mapfile -t row < <(measure \
    /dev/null /usr/bin/env ROTXOR_THREADS=1 "$bin/gen/small/rotxor_gen" $args -- \
    /dev/null /usr/bin/env ROTXOR_THREADS=1 "$judged/rotxor_gen" $args -- \
    /dev/null $(gen 1) $args)
  measured 3
  line "generic kernel, one thread: $args" "${row[0]}" "${row[2]}" "<= 1.5"
  line "small file g++ -O2, one thread: $args" "${row[1]}" "${row[2]}" "<= 1.5"
done
