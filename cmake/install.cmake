# What `cmake --install` puts where, the exported package for find_package(rotxor), and the
# packages that cpack builds from it.
include(CMakePackageConfigHelpers)

install(TARGETS rotxor_gen rotxor_fixed RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  COMPONENT programs)
install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)

install(TARGETS rotxor_core EXPORT rotxorTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(DIRECTORY include/rotxor DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  COMPONENT development)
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

# A project that takes rotxor in as a part of its own keeps its own packaging.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()
set(CPACK_PACKAGE_NAME rotxor)
set(CPACK_PACKAGE_VENDOR "rotxor developers")
set(CPACK_PACKAGE_CONTACT "rotxor developers <maintainers@users.noreply.c-seed-c118a8c4.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "test cases for a problem about cyclic rotations of bit strings")
set(CPACK_PACKAGE_DESCRIPTION
  "rotxor_gen builds one case from eight integer arguments: a random base line of 0 and 1,
two rotations of it, the difference line that marks where they differ, and random flips
on both lines. The same arguments give the same bytes on every machine. rotxor_fixed
writes one built-in case.")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(NOT ROTXOR_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
