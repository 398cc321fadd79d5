#!/usr/bin/env bash
# Runs the native rotxor_gen and other builds of it on the same argument vectors and
# compares what came out: the md5 of standard output, the exit status, and standard error
# with the report's location masked (an offset into each build's own code) and a module's
# ".exe" dropped.
#   tests/cross/compare.sh [--runner RUNNER] NATIVE_GEN VECTORS.tsv NAME=GEN [NAME=GEN ...]
# Each GEN runs under RUNNER, or by itself where RUNNER is empty; without --runner, each
# NAME is an architecture and its GEN runs under qemu-NAME.
set -euo pipefail
qemu=1 runner=""
if [ "${1:-}" = --runner ]; then
  qemu=0 runner=$2
  shift 2
fi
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
    # The programs never exit with 1 without a report on standard error; under a runner that
    # did, the runner failed to start the program (seen twice under wine, rarely): once more.
    if [ -n "$runner" ] && [ $status = 1 ] && [ ! -s "$dir/err" ] && [ ! -s "$dir/out" ]; then
      $runner "$gen" "${args[@]}" > "$dir/out" 2> "$dir/err" < /dev/null
      status=$?
    fi
    set -e
    sed -E -e "s/^(Exception \S+ in module \S+)\.exe at /\1 at /" \
      -e "s/^(Exception \S+ in module \S+ at )[0-9A-F]{8}\./\1XXXXXXXX./" "$dir/err" > "$dir/masked"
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
  name=${pair%%=*} gen=${pair#*=}
  start=$SECONDS
  if [ $qemu = 1 ]; then
    QEMU_LD_PREFIX=/usr/$name-linux-gnu run_all "/usr/bin/qemu-$name" "$gen" "$work/$name"
  else
    run_all "$runner" "$gen" "$work/$name"
  fi
  if diff "$work/native" "$work/$name" > "$work/$name.diff"; then
    printf '%s: %d vectors agree (%d s)\n' "$name" "$(wc -l < "$work/$name")" $((SECONDS - start))
  else
    failed=1
    echo "$name: differs on these vectors (index status md5-out md5-err):"
    head -40 "$work/$name.diff"
  fi
done
awk -F'\t' '{print $2}' "$work/native" | sort | uniq -c | sed 's/^/native exit status count: /'
exit $failed
