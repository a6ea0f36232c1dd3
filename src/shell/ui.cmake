# The main window's pictures, drawn for it, and the palette they share.
set(PELMAR_SHELL_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Artwork.h ${CMAKE_CURRENT_LIST_DIR}/Artwork.cpp)
