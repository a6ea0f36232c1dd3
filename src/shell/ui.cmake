# The main window's form, its picture buttons, framed panels and frame shapes, and the
# pictures drawn for it.
set(PELMAR_SHELL_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmEssaiMemCpu.ui
  ${CMAKE_CURRENT_LIST_DIR}/ButtonPlus.h ${CMAKE_CURRENT_LIST_DIR}/ButtonPlus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FramePlus.h ${CMAKE_CURRENT_LIST_DIR}/FramePlus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FramePlusAccessible.h ${CMAKE_CURRENT_LIST_DIR}/FramePlusAccessible.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shape.h ${CMAKE_CURRENT_LIST_DIR}/Shape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Artwork.h ${CMAKE_CURRENT_LIST_DIR}/Artwork.cpp)
