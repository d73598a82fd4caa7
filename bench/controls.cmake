# Controls and dialogs benchmarks on the headless host: reading a template, opening and
# closing a dialog, and the owner-drawn redraw a button-state message causes.
add_executable(controls_bench ${CMAKE_CURRENT_LIST_DIR}/platform/controls/controls_bench.cpp)
target_include_directories(controls_bench PRIVATE ${PROJECT_SOURCE_DIR}/platform
    ${PROJECT_SOURCE_DIR}/tests/platform/controls)
target_link_libraries(controls_bench PRIVATE platform host_headless benchmark::benchmark_main)
