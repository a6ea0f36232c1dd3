# `make uninstall`: removes what the last `make install` wrote, as its manifest lists it,
# then the folders named after the program that are left empty.
#   cmake -DMANIFEST=FILE [-DDESTDIR_FILE=FILE] -P packaging/uninstall.cmake
# The manifest lists paths without the DESTDIR; DESTDIR_FILE holds the one the install was
# given, so that removing a staged install never touches the system's own files.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "No install manifest at ${MANIFEST}: nothing was installed with `make install` from this build folder.")
endif()
set(destdir "")
if(DEFINED DESTDIR_FILE AND EXISTS "${DESTDIR_FILE}")
  file(READ "${DESTDIR_FILE}" destdir)
endif()
file(STRINGS "${MANIFEST}" installed)
set(removed 0)
foreach(file IN LISTS installed)
  set(path "${destdir}${file}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    file(REMOVE "${path}")
    math(EXPR removed "${removed} + 1")
  endif()
  # Folders named pelmar-free, and the ones inside them, are ours alone; shared ones (bin,
  # the icon theme's) stay.
  get_filename_component(folder "${file}" DIRECTORY)
  while(folder MATCHES "/pelmar-free(/|$)" AND IS_DIRECTORY "${destdir}${folder}")
    file(GLOB left "${destdir}${folder}/*")
    if(left)
      break()
    endif()
    file(REMOVE_RECURSE "${destdir}${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
message(STATUS "Removed ${removed} installed files")
