# The process entry that calls the program's WinMain.
target_sources(platform_entry PRIVATE ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_include_directories(platform_entry PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
