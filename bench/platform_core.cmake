# The platform core: PeekMessageA on an empty queue (the flood fill's per-pixel call)
# and the CPU an idle GetMessageA loop uses, on the headless host.
add_executable(platform_core_bench ${CMAKE_CURRENT_LIST_DIR}/platform/core/message_loop_bench.cpp)
target_link_libraries(platform_core_bench PRIVATE platform host_headless benchmark::benchmark)
