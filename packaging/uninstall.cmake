# `make uninstall`: removes what the last `make install` wrote, as its manifest lists it,
# then the folders of our own that are left empty.
#   cmake -DMANIFEST=build/install_manifest.txt [-DDESTDIR_RECORD=FILE] -P packaging/uninstall.cmake
# The manifest lists paths without the DESTDIR; the one the install was given (recorded in
# DESTDIR_RECORD) is used unless DESTDIR is set, so that removing a staged install never
# touches the system's own files.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "No install manifest at ${MANIFEST}: nothing was installed from this build folder.")
endif()
set(destdir "$ENV{DESTDIR}")
if(destdir STREQUAL "" AND DEFINED DESTDIR_RECORD AND EXISTS "${DESTDIR_RECORD}")
  file(READ "${DESTDIR_RECORD}" destdir)
endif()
file(STRINGS "${MANIFEST}" installed)
set(removed 0)
foreach(file IN LISTS installed)
  set(path "${destdir}${file}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    file(REMOVE "${path}")
    math(EXPR removed "${removed} + 1")
  endif()
  # Folders named after the program are ours alone; shared ones (bin, icons) stay.
  get_filename_component(folder "${path}" DIRECTORY)
  while(folder MATCHES "/pelmar-free(/|$)" AND IS_DIRECTORY "${folder}")
    file(GLOB left "${folder}/*" "${folder}/.*")
    if(left)
      break()
    endif()
    file(REMOVE_RECURSE "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
message(STATUS "Removed ${removed} installed files")
