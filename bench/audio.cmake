# Sound and music on the headless host, heard in real time: CPU and wakeups, timing in the
# rendered samples, resampling images, fades and levels (see the file's opening lines).
add_executable(music_bench ${CMAKE_CURRENT_LIST_DIR}/audio/music_bench.cpp)
target_include_directories(music_bench PRIVATE ${PROJECT_SOURCE_DIR}/platform)
target_compile_definitions(music_bench PRIVATE MELLOWTINT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(music_bench PRIVATE mellowtint_program mellowtint_resources platform host_headless)

# The synthesiser's cost and sound per interpolation method and with and without reverb.
add_executable(interpolation_bench ${CMAKE_CURRENT_LIST_DIR}/audio/interpolation_bench.cpp)
target_include_directories(interpolation_bench PRIVATE ${PROJECT_SOURCE_DIR}/platform)
target_compile_definitions(interpolation_bench PRIVATE MELLOWTINT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(interpolation_bench PRIVATE platform host_headless)
