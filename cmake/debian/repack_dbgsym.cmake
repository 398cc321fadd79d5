# Run by cpack after the Debian packages are built. CPack 3.25 writes the md5sums of a
# debug-symbols package with the absolute paths of its build tree, and gives the package no
# documents. Repacked here as debhelper makes one: the sums of its own paths, the debug
# files not executable, and its document folder a link to that of the package it belongs to
# (which it depends on), so that it has that package's copyright file and changelog.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "/([^/_]+)-dbgsym_[^/]*\\.ddeb$")
    continue()
  endif()
  set(owner ${CMAKE_MATCH_1})
  find_program(DPKG_DEB dpkg-deb REQUIRED)
  set(root ${CPACK_TEMPORARY_DIRECTORY}/repacked-dbgsym)
  file(REMOVE_RECURSE ${root})
  execute_process(COMMAND ${DPKG_DEB} --raw-extract ${package} ${root}
    COMMAND_ERROR_IS_FATAL ANY)

  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/usr/*)
  list(SORT files)
  set(sums "")
  foreach(file IN LISTS files)
    file(CHMOD ${root}/${file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(MD5 ${root}/${file} sum)
    string(APPEND sums "${sum}  ${file}\n")
  endforeach()
  file(WRITE ${root}/DEBIAN/md5sums "${sums}")
  file(MAKE_DIRECTORY ${root}/usr/share/doc)
  file(CREATE_LINK ${owner} ${root}/usr/share/doc/${owner}-dbgsym SYMBOLIC)

  execute_process(COMMAND ${DPKG_DEB} --root-owner-group --build ${root} ${package}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${root})
endforeach()
