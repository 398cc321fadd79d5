#!/usr/bin/env bash
# Runs rotxor_gen natively and under each emulator on the same argument vectors and
# compares what came out: the md5 of standard output, the exit status, and standard error
# with the report's location masked (an offset into each target's own code).
#   tests/cross/compare.sh NATIVE_GEN VECTORS.tsv ARCH=GEN [ARCH=GEN ...]
set -euo pipefail
native=$1 vectors=$2
shift 2
jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One line per vector: status, md5 of standard output, md5 of the masked standard error.
run_all() {  # RUNNER GEN OUT
  local runner=$1 gen=$2 out=$3
  export runner gen
  nl -ba -w1 -s$'\t' "$vectors" | xargs -d '\n' -P "$jobs" -n 1 bash -c '
    readarray -d $'"'"'\t'"'"' -t words < <(printf "%s" "$1")
    index=${words[0]}
    args=("${words[@]:1}")
    dir=$(mktemp -d)
    set +e
    $runner "$gen" "${args[@]}" > "$dir/out" 2> "$dir/err" < /dev/null
    status=$?
    set -e
    sed -E "s/^(Exception \S+ in module \S+ at )[0-9A-F]{8}\./\1XXXXXXXX./" "$dir/err" > "$dir/masked"
    printf "%s\t%s\t%s\t%s\n" "$index" "$status" "$(md5sum < "$dir/out" | cut -c1-32)" \
      "$(md5sum < "$dir/masked" | cut -c1-32)"
    rm -rf "$dir"
  ' _ | sort -n > "$out"
}

start=$SECONDS
run_all "" "$native" "$work/native"
printf 'native: %d vectors in %d s\n' "$(wc -l < "$work/native")" $((SECONDS - start))
failed=0
for pair in "$@"; do
  arch=${pair%%=*} gen=${pair#*=}
  start=$SECONDS
  QEMU_LD_PREFIX=/usr/$arch-linux-gnu run_all "/usr/bin/qemu-$arch" "$gen" "$work/$arch"
  if diff "$work/native" "$work/$arch" > "$work/$arch.diff"; then
    printf '%s: %d vectors agree (%d s)\n' "$arch" "$(wc -l < "$work/$arch")" $((SECONDS - start))
  else
    failed=1
    echo "$arch: differs on these vectors (index status md5-out md5-err):"
    head -40 "$work/$arch.diff"
  fi
done
awk -F'\t' '{print $2}' "$work/native" | sort | uniq -c | sed 's/^/native exit status count: /'
exit $failed
