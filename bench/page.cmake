# Page benchmarks: the point queue's storage, the fill's cost per point, and the pace of a
# full-page fill and a clear on the headless host (tests/page's helpers drive them).
add_executable(page_bench
    ${CMAKE_CURRENT_LIST_DIR}/page/point_queue_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page/animation_bench.cpp
    ${PROJECT_SOURCE_DIR}/tests/page/page_test_support.cpp)
target_link_libraries(page_bench PRIVATE mellowtint_program mellowtint_resources platform host_headless
    benchmark::benchmark_main)
