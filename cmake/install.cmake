# What `cmake --install` puts where, the exported package for find_package(rotxor), and the
# packages that cpack builds from it: the programs (component `programs`, Debian package
# rotxor) and the library (component `development`, librotxor-dev).
include(CMakePackageConfigHelpers)

install(TARGETS rotxor_gen rotxor_fixed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  COMPONENT programs)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)
# Each program as one source file, for contest platforms (target single_file, built with all).
install(FILES ${ROTXOR_SINGLE_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/rotxor
  COMPONENT programs)
# The Debian packages carry the licence in their copyright files instead.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)

install(TARGETS rotxor_core EXPORT rotxorTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(DIRECTORY include/rotxor DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT development FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_BINARY_DIR}/include/rotxor/version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/rotxor COMPONENT development)
install(EXPORT rotxorTargets NAMESPACE rotxor::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/rotxor COMPONENT development)
configure_package_config_file(cmake/rotxorConfig.cmake.in
  ${PROJECT_BINARY_DIR}/rotxorConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/rotxor)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/rotxorConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/rotxorConfig.cmake
  ${PROJECT_BINARY_DIR}/rotxorConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/rotxor COMPONENT development)

# The same for pkg-config. Its paths are relative to the file's own folder, which is the
# prefix's lib*/pkgconfig: right for `cmake --install --prefix` with any prefix. The
# headers are C++20, and the library holds the code of threads (std::thread, pthread_*).
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${pkgconfig_dir}")
  set(ROTXOR_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH up /prefix/${pkgconfig_dir} /prefix)
  string(REGEX REPLACE "/$" "" up "${up}")
  set(ROTXOR_PC_PREFIX "\${pcfiledir}/${up}")
endif()
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(ROTXOR_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(ROTXOR_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
configure_file(cmake/rotxor.pc.in ${PROJECT_BINARY_DIR}/rotxor.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/rotxor.pc DESTINATION ${pkgconfig_dir}
  COMPONENT development)

# Each package's documents as Debian wants them: the changelog, and the copyright file in
# the machine-readable format with the terms of LICENSE.
rotxor_gzip(${PROJECT_SOURCE_DIR}/cmake/debian/changelog
  ${PROJECT_BINARY_DIR}/debian/changelog.gz)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^.*(Permission is hereby granted)" "\\1" terms "${licence}")
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " ROTXOR_LICENSE_TERMS " ${terms}")
configure_file(cmake/debian/copyright.in ${PROJECT_BINARY_DIR}/debian/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
set(components programs development)
set(packages rotxor librotxor-dev)
# Only in the packages: cpack installs each package's component by name, which takes these;
# `cmake --install` without --component leaves them out.
foreach(component package IN ZIP_LISTS components packages)
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component}
    EXCLUDE_FROM_ALL)
endforeach()

# A project that takes rotxor in as a part of its own keeps its own packaging.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()
set(CPACK_PACKAGE_NAME rotxor)
set(CPACK_PACKAGE_VENDOR "the rotxor authors")
set(CPACK_PACKAGE_CONTACT "rotxor developers <maintainers@users.noreply.c-seed-c118a8c4.example>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
# Per generator: what goes into the Debian packages.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_generator.cmake)

# One Debian package per component. Their descriptions begin with their own synopsis, and
# their lines stay within 80 columns.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME rotxor)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION
  "test cases for a problem about cyclic rotations of bit strings
rotxor_gen builds one case from eight integer arguments: a random base line of
0 and 1, two rotations of it, the difference line that marks where they
differ, and random flips on both lines. The same arguments give the same bytes
on every machine. rotxor_fixed writes one built-in case. Both come as one C++
source file each too, in /usr/share/rotxor, for contest platforms that build a
program from one uploaded file.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME librotxor-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "static library of the rotxor test case generator
The argument conversion, the random source and the case construction of
rotxor_gen, for generators of one's own: the C++20 headers, the static library
and the CMake package files (find_package(rotxor), target rotxor::rotxor).")
# The programs' run-time dependencies as dpkg-shlibdeps finds them, and their debug
# information split off into rotxor-dbgsym, found by the build ID under /usr/lib/debug.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian/repack_dbgsym.cmake)
include(CPack)
