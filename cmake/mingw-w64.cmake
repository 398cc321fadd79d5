# Cross build for 64-bit Windows with Debian's mingw-w64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# The POSIX thread model, for std::thread; -static links its library into the .exe.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# GCC for Windows may move 32-byte vectors aligned on a stack aligned to 16 bytes only; the
# sources give the assembler macros that make such moves unaligned (gen/kernels/avx2_target.h).
# Link-time optimization writes those into one of the partitions it assembles as it links:
# there the assembler is told itself.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
