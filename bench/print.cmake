# Print benchmark: peak memory and time of one print by each method.
add_executable(print_memory_bench ${CMAKE_CURRENT_LIST_DIR}/print/print_memory_bench.cpp)
target_link_libraries(print_memory_bench PRIVATE scenario_support print_test_support mellowtint_resources)
