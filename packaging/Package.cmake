# `make package`: a Debian package of everything installed, with the prefix /usr and its
# dependencies computed from the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmar-free)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${PELMAR_MAINTAINER_NAME}")
set(CPACK_PACKAGE_CONTACT "${PELMAR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "watch memory and processor load, and free physical memory")
# The extended description: lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Pelmar Free shows the machine's total, used and free physical memory, the\n"
  "processor load and the free memory as graphs, the system's name and version\n"
  "and its up-time. On request it frees physical memory by putting it under\n"
  "brief pressure. The window can live in the notification area.\n"
  "French interface, English included; the windows can be translated from\n"
  "plain-text language files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PELMAR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PELMAR_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Liberation Sans stands in for Arial; help and links open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils, pkexec")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The one maintainer script: a purge removes what the program wrote in /var/lib.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
