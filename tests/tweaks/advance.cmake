# The advanced window, offscreen, with a fake platform and a temporary program folder.
pelmar_add_test(advance_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/advance_ProgramFolder.h
    ${CMAKE_CURRENT_LIST_DIR}/advance_FormTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/advance_WindowTest.cpp
  LIBS pelmar_advance pelmar_platform_fake pelmar_qt_test_main)
target_compile_definitions(advance_tests PRIVATE PELMAR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
