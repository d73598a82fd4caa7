# The page and painting: page buffers, page files, palette, point queue, fill and clear.
target_sources(mellowtint_program PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/page_buffers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/palette.cpp
    ${CMAKE_CURRENT_LIST_DIR}/point_queue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/animation_pace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/flood_fill.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clear_animation.cpp)
