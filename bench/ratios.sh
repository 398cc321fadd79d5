#!/usr/bin/env bash
# Builds Release and prints the generator's figures against their floors, all measured in
# this one run: time to a file and to /dev/null, peak memory, flips, growth with the length.
#   bench/ratios.sh            (RUNS=5 by default; OUT=path of the scratch output file)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target rotxor_gen rotxor_write_floor rotxor_lcg_floor \
  rotxor_measure >/dev/null

bin=build/release
runs=${RUNS:-5}
out=${OUT:-${TMPDIR:-/tmp}/rotxor-bench.out}
trap 'rm -f "$out"' EXIT

# measure OUTPUT PROGRAM ARGS... [-- OUTPUT PROGRAM ARGS...]... -> "seconds peak_kib" a line
# per command; the commands run in turns, so that each meets the same spells of a busy machine.
measure() { "$bin/bench/rotxor_measure" "$runs" "$@"; }
seconds() { echo "${1% *}"; }
kib() { echo "${1#* }"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# measured COUNT: stops the script unless the last measure printed COUNT lines into row.
measured() { [[ ${#row[@]} -eq $1 ]] || { echo "ratios.sh: a measurement failed" >&2; exit 1; }; }

n=100000000
case_args=(1 2 0 0 1000 1000 1)
mapfile -t row < <(measure \
  "$out" "$bin/gen/rotxor_gen" $n "${case_args[@]}" -- \
  "$out" "$bin/bench/rotxor_write_floor" $((2 * n + 4)) -- \
  /dev/null "$bin/gen/rotxor_gen" $n "${case_args[@]}" -- \
  /dev/null "$bin/bench/rotxor_lcg_floor" $n 1 2 -- \
  /dev/null "$bin/gen/rotxor_gen" $n 1 2 0 0 $n $n 1 -- \
  "$out" "$bin/gen/rotxor_gen" $n 1 2 0 0 $n $n 1)
measured 6
gen_file=${row[0]} floor_file=${row[1]} gen_null=${row[2]} floor_lcg=${row[3]}
flips_null=${row[4]} flips_file=${row[5]}

printf '%-58s %9s %9s %7s\n' "n = 10^8 (${case_args[*]})" "seconds" "floor" "ratio"
printf '%-58s %9.3f %9.3f %7s  (goal <= 1.5)\n' "to a file, against 1 MiB writes of a prefilled buffer" \
  "$(seconds "$gen_file")" "$(seconds "$floor_file")" "$(ratio "$(seconds "$gen_file")" "$(seconds "$floor_file")")"
printf '%-58s %9.3f %9.3f %7s  (goal <= 1.0)\n' "to /dev/null, against the bare serial generator loop" \
  "$(seconds "$gen_null")" "$(seconds "$floor_lcg")" "$(ratio "$(seconds "$gen_null")" "$(seconds "$floor_lcg")")"
budget=$((n / 4 / 1024 + 16 * 1024))
printf '%-58s %9s KiB, budget n/4 + 16 MiB = %s KiB\n' "peak memory" "$(kib "$gen_null")" "$budget"
printf '%-58s %9.3f %9.3f %7s  (goal <= 3)\n' "10^8 + 10^8 flips to /dev/null, against the flip-free run" \
  "$(seconds "$flips_null")" "$(seconds "$gen_null")" "$(ratio "$(seconds "$flips_null")" "$(seconds "$gen_null")")"
printf '%-58s %9.3f %9.3f %7s  (goal <= 3)\n' "10^8 + 10^8 flips to a file, against the flip-free run" \
  "$(seconds "$flips_file")" "$(seconds "$gen_file")" "$(ratio "$(seconds "$flips_file")" "$(seconds "$gen_file")")"

echo
printf '%-14s %16s %16s %16s %12s\n' "growth: n" "ns/byte, null" "ns/byte, file" "floor, file" "peak KiB"
for length in 10000000 100000000 2147483647; do
  bytes=$((2 * length + 4))
  mapfile -t row < <(measure \
    /dev/null "$bin/gen/rotxor_gen" $length "${case_args[@]}" -- \
    "$out" "$bin/gen/rotxor_gen" $length "${case_args[@]}" -- \
    "$out" "$bin/bench/rotxor_write_floor" $bytes)
  measured 3
  null=${row[0]} file=${row[1]} floor=${row[2]}
  printf '%-14s %16s %16s %16s %12s\n' $length \
    "$(awk -v s="$(seconds "$null")" -v b=$bytes 'BEGIN { printf "%.4f", s * 1e9 / b }')" \
    "$(awk -v s="$(seconds "$file")" -v b=$bytes 'BEGIN { printf "%.4f", s * 1e9 / b }')" \
    "$(awk -v s="$(seconds "$floor")" -v b=$bytes 'BEGIN { printf "%.4f", s * 1e9 / b }')" \
    "$(kib "$null")"
done
echo "largest case budget: 512 MiB + 16 MiB = $((528 * 1024)) KiB"
