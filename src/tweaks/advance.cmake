# The advanced optimisation window: its form and its load, over the picture buttons and
# framed panels that every window shares.
add_library(pelmar_advance STATIC
  ${CMAKE_CURRENT_LIST_DIR}/advance.ui
  ${CMAKE_CURRENT_LIST_DIR}/advance.h ${CMAKE_CURRENT_LIST_DIR}/advance.cpp)
target_include_directories(pelmar_advance PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(pelmar_advance PUBLIC pelmar_lang pelmar_runtime pelmar_widgets Qt6::Widgets)
