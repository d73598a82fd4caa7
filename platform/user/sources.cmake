include(${CMAKE_CURRENT_LIST_DIR}/controls.cmake OPTIONAL)
