# Tests of the main window's form, its picture buttons, framed panels and pictures.
set(PELMAR_SHELL_UI_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ui_FormTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_WidgetsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_ArtworkTest.cpp)

# The tests include the form's generated header; its .ui lives with the shell sources.
list(APPEND CMAKE_AUTOUIC_SEARCH_PATHS ${PROJECT_SOURCE_DIR}/src/shell)
