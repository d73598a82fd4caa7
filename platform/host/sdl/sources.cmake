# Files of the sdl host (the cursor and display files belong to the graphics layer).
target_sources(host_sdl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cursor.cpp ${CMAKE_CURRENT_LIST_DIR}/display.cpp)
target_sources(host_sdl PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/audio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/events.cpp
    ${CMAKE_CURRENT_LIST_DIR}/failures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/host.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_boxes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/placement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_dialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/records.cpp
    ${CMAKE_CURRENT_LIST_DIR}/smooth_scale.cpp
    ${CMAKE_CURRENT_LIST_DIR}/video.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_fullscreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_wait.cpp
)
# The filter's inner loops are worth the compiler's vectoriser in every build type.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/smooth_scale.cpp PROPERTIES COMPILE_OPTIONS "-O3")
