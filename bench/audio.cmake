# Sound and music: the multimedia timer's jitter at 1 ms and the cost of a MIDI message.
add_executable(timer_jitter_bench ${CMAKE_CURRENT_LIST_DIR}/audio/timer_jitter_bench.cpp)
target_link_libraries(timer_jitter_bench PRIVATE platform host_headless)
