# Tests of the main window's form.
set(PELMAR_SHELL_UI_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ui_FormTest.cpp)

# The tests include the form's generated header; its .ui lives with the shell sources.
list(APPEND CMAKE_AUTOUIC_SEARCH_PATHS ${PROJECT_SOURCE_DIR}/src/shell)
