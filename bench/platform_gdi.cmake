# Benchmarks of the graphics layer: the page copy, full-screen blits, and the SDL present
# (the host's own path against the accelerated renderer).
add_executable(platform_gdi_bench ${CMAKE_CURRENT_LIST_DIR}/platform/gdi/raster_bench.cpp)
target_link_libraries(platform_gdi_bench PRIVATE platform host_headless benchmark::benchmark_main)

add_executable(platform_present_bench ${CMAKE_CURRENT_LIST_DIR}/platform/gdi/present_bench.cpp)
target_link_libraries(platform_present_bench PRIVATE platform host_sdl PkgConfig::SDL2 benchmark::benchmark_main)
target_include_directories(platform_present_bench PRIVATE ${PROJECT_SOURCE_DIR}/platform)

add_executable(smooth_scale_bench ${CMAKE_CURRENT_LIST_DIR}/platform/host/smooth_scale_bench.cpp)
target_link_libraries(smooth_scale_bench PRIVATE host_sdl benchmark::benchmark_main)
target_include_directories(smooth_scale_bench PRIVATE ${PROJECT_SOURCE_DIR}/platform)
