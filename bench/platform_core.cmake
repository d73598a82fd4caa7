# The platform core: PeekMessageA on an empty queue (the flood fill's per-pixel call)
# and the CPU an idle GetMessageA loop uses, on the headless host and on the SDL host.
foreach(host headless sdl)
    set(bench platform_core_${host}_bench)
    add_executable(${bench} ${CMAKE_CURRENT_LIST_DIR}/platform/core/message_loop_bench.cpp)
    target_include_directories(${bench} PRIVATE ${PROJECT_SOURCE_DIR}/platform)
    target_link_libraries(${bench} PRIVATE platform host_${host} benchmark::benchmark)
endforeach()
