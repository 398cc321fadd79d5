#!/usr/bin/env bash
# Cross builds for aarch64 and big-endian s390x Linux, tested under qemu's user mode: the
# unit tests built for each target, the native end-to-end tests against each target's
# programs, and each target's rotxor_gen against the native one, byte for byte, on a few
# hundred argument vectors and a few large cases.
#   tests/cross/run.sh [ARCH ...]          (default: aarch64 s390x)
# Needs the native release build (build/release); builds what it lacks of it. .ci/run
# installs the compilers and qemu-user.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(aarch64 s390x)
step() { printf '\n== %s (%s s)\n' "$*" "$SECONDS"; }

step "native build for the end-to-end tests and the reference output"
[ -f build/release/build.ninja ] || cmake --preset release
cmake --build --preset release --target rotxor_gen rotxor_fixed rotxor_end_to_end_tests

vectors=$root/build/cross-vectors.tsv
python3 tests/cross/vectors.py 400 > "$vectors"
compare=()

for arch in "${arches[@]}"; do
  toolchain=$root/cmake/$arch-linux-gnu.cmake
  gtest=$root/build/gtest-$arch
  build=$root/build/$arch

  step "$arch: GoogleTest from /usr/src/googletest"
  if [ ! -f "$gtest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$gtest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest/install"
    cmake --build "$gtest"
    cmake --install "$gtest" > /dev/null
  fi

  step "$arch: build, static where the toolchain can"
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROTXOR_WERROR=ON -DROTXOR_STATIC=ON \
    -DGTest_DIR="$gtest/install/lib/cmake/GTest"
  cmake --build "$build" --target rotxor_gen rotxor_fixed rotxor_unit_tests rotxor_allocation_tests
  file "$build/gen/rotxor_gen"

  step "$arch: unit tests under qemu-$arch"
  ctest --test-dir "$build" --output-on-failure

  step "$arch: end-to-end tests under qemu-$arch"
  (
    set -a
    . tests/end_to_end/qemu.env
    set +a
    ROTXOR_RUNNER=/usr/bin/qemu-$arch QEMU_LD_PREFIX=/usr/$arch-linux-gnu \
      ROTXOR_GEN=$build/gen/rotxor_gen ROTXOR_FIXED=$build/fixed/rotxor_fixed \
      build/release/tests/rotxor_end_to_end_tests
  )
  compare+=("$arch=$build/gen/rotxor_gen")
done

step "the same bytes as the native build"
tests/cross/compare.sh build/release/gen/rotxor_gen "$vectors" "${compare[@]}"
tests/cross/compare.sh build/release/gen/rotxor_gen tests/cross/large.tsv "${compare[@]}"
step "all the same"
