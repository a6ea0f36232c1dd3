# The monitor's refresh tick (included from bench/CMakeLists.txt).
if(benchmark_FOUND)
  add_executable(bench-monitor-tick monitor_refresh_tick.cpp)
  target_link_libraries(bench-monitor-tick PRIVATE pelmar_monitor pelmar_platform_fake benchmark::benchmark)
  set_target_properties(bench-monitor-tick PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PELMAR_BENCH_DIR})
endif()
