# Files of the headless host (the cursor and display files belong to the graphics layer).
target_sources(host_headless PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cursor.cpp ${CMAKE_CURRENT_LIST_DIR}/display.cpp)
