# The window manager, the controls and dialogs, cursors and message boxes.
include(${CMAKE_CURRENT_LIST_DIR}/controls.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/window_manager.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/graphics.cmake)
