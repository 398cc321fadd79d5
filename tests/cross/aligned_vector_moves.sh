#!/usr/bin/env bash
# Fails where a Windows executable moves a 32-byte vector with an aligned move: GCC for
# Windows keeps the stack aligned to 16 bytes only, and such a move faults on a stack slot
# that is not aligned to 32 (gen/kernels/avx2_target.h).
#   tests/cross/aligned_vector_moves.sh program.exe...
set -euo pipefail
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
found=0
for program in "$@"; do
  # vmovdqa, vmovdqa64, vmovaps, vmovapd and the non-temporal moves, on a ymm register.
  if moves=$("$objdump" -d --no-show-raw-insn "$program" |
    grep -E '\s(vmovdqa(32|64)?|vmovap[sd]|vmovnt(dq|dqa|ps|pd))\s.*%ymm'); then
    echo "$program moves 32-byte vectors aligned:"
    echo "$moves" | head -20
    found=1
  fi
done
exit $found
