# The progress bar's redraw: one bar in each style, the four main-window bars, and the
# parts of a redraw on their own (included from bench/CMakeLists.txt).
if(benchmark_FOUND)
  add_executable(bench-progressbar ${CMAKE_CURRENT_SOURCE_DIR}/progressbar/ProgressBarBench.cpp)
  target_link_libraries(bench-progressbar PRIVATE pelmar_progressbar benchmark::benchmark)
  set_target_properties(bench-progressbar PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PELMAR_BENCH_DIR})
endif()
