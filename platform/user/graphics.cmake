# The window-manager calls that belong to the graphics layer: cursors and message boxes.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cursor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_box_face.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp)
