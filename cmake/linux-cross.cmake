# Cross build for Linux on the processor ROTXOR_CROSS_ARCH names, with Debian's
# g++-ARCH-linux-gnu; the programs and the unit tests run under qemu-user (package
# qemu-user) with the target's libraries from the cross toolchain's root. Included by the
# toolchain file of each processor.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${ROTXOR_CROSS_ARCH})
set(CMAKE_C_COMPILER ${ROTXOR_CROSS_ARCH}-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER ${ROTXOR_CROSS_ARCH}-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${ROTXOR_CROSS_ARCH}-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# ctest and gtest_discover_tests run the target's programs through this.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${ROTXOR_CROSS_ARCH} -L /usr/${ROTXOR_CROSS_ARCH}-linux-gnu)
