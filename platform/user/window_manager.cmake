# The window manager and message queue.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/def_window_proc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/focus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_queue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/remote_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_class.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_geometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_position.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_state.cpp
)
