# Cross build for aarch64 Linux: see linux-cross.cmake.
set(ROTXOR_CROSS_ARCH aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
