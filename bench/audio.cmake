# Sound and music on the headless host, heard in real time: CPU and wakeups, timing in the
# rendered samples, resampling images, fades and levels (see the file's opening lines).
add_executable(music_bench ${CMAKE_CURRENT_LIST_DIR}/audio/music_bench.cpp)
target_include_directories(music_bench PRIVATE ${PROJECT_SOURCE_DIR}/platform)
target_compile_definitions(music_bench PRIVATE MELLOWTINT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(music_bench PRIVATE mellowtint_program mellowtint_resources platform host_headless)

# The synthesiser's cost: per interpolation method, with and without reverb, per SoundFont.
add_library(song_render STATIC ${CMAKE_CURRENT_LIST_DIR}/audio/song_render.cpp)
target_include_directories(song_render PUBLIC ${PROJECT_SOURCE_DIR}/platform)
target_compile_definitions(song_render PRIVATE MELLOWTINT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(song_render PUBLIC platform host_headless PkgConfig::FLUIDSYNTH)
foreach(bench interpolation_bench soundfont_bench)
    add_executable(${bench} ${CMAKE_CURRENT_LIST_DIR}/audio/${bench}.cpp)
    target_link_libraries(${bench} PRIVATE song_render)
endforeach()
