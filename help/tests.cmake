# The help's own check: pages well-formed, links and anchors, the two languages alike, the
# CHM projects complete and, when chmcmd was found, every page inside the compiled files.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

add_executable(help_test
  ${CMAKE_CURRENT_LIST_DIR}/tests/ChmDirectory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/HelpCheckerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/HelpPagesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/HelpProject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/HtmlCheck.cpp)
target_compile_features(help_test PRIVATE cxx_std_20)
if(PELMAR_HELP_HAS_CHM)
  set(has_chm 1)
else()
  set(has_chm 0)
endif()
target_compile_definitions(help_test PRIVATE
  PELMAR_HELP_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}"
  PELMAR_HELP_OUTPUT_DIR="${PELMAR_HELP_DIR}"
  PELMAR_HELP_LOG_DIR="${CMAKE_CURRENT_BINARY_DIR}"
  PELMAR_HELP_HAS_CHM=${has_chm})
target_link_libraries(help_test PRIVATE GTest::gtest GTest::gtest_main)
set_target_properties(help_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
# The test reads what the build ships.
add_dependencies(help_test pelmar_help)
gtest_discover_tests(help_test DISCOVERY_TIMEOUT 60)

# The captions the pages name, against the windows and the English language file.
add_executable(help_captions_test ${CMAKE_CURRENT_LIST_DIR}/tests/HelpCaptionsTest.cpp)
target_link_libraries(help_captions_test PRIVATE pelmar_help_captions GTest::gtest GTest::gtest_main)
target_compile_definitions(help_captions_test PRIVATE
  PELMAR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  PELMAR_HELP_SOURCE_DIR="${CMAKE_CURRENT_LIST_DIR}"
  PELMAR_HELP_OUTPUT_DIR="${PELMAR_HELP_DIR}")
set_target_properties(help_captions_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_dependencies(help_captions_test pelmar_help)
gtest_discover_tests(help_captions_test DISCOVERY_TIMEOUT 60)
