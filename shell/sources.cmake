# The application shell: entry point, single instance, display mode, main window,
# input and diagnostics.
target_sources(mellowtint_program PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/win_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/single_instance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/display_mode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/diagnostics.cpp
)
