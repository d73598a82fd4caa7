include(${CMAKE_CURRENT_LIST_DIR}/controls.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/window_manager.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/graphics.cmake OPTIONAL)
