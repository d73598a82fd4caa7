# The screen composition and the button bar.
target_sources(mellowtint_program PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/offscreen_bitmap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/button_faces.cpp
    ${CMAKE_CURRENT_LIST_DIR}/button_bar.cpp
)
