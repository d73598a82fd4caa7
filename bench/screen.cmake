# Screen benchmarks: composing the colouring and intro screens, and the page refresh.
add_executable(screen_bench ${CMAKE_CURRENT_LIST_DIR}/screen/screen_bench.cpp)
target_link_libraries(screen_bench PRIVATE scenario_support mellowtint_resources benchmark::benchmark)
