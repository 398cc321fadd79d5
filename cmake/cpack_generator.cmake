# Read by cpack once for each generator. The Debian packages leave out the plain copy of
# the licence (their copyright files hold it), and each begins its description with its own
# synopsis rather than the project's summary.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL programs development)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CPACK_DEFAULT_PACKAGE_DESCRIPTION_SUMMARY}")
endif()
