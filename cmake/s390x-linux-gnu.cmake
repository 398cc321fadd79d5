# Cross build for s390x Linux: see linux-cross.cmake.
set(ROTXOR_CROSS_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
