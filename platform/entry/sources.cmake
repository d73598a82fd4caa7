# The process entry that calls the program's WinMain, and its start-up pieces (the command
# line and the working folder), a library of their own so that tests can use them.
target_sources(platform_entry PRIVATE ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_include_directories(platform_entry PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_compile_definitions(platform_entry PRIVATE MELLOWTINT_VERSION="${PROJECT_VERSION}")
target_link_libraries(platform_entry PRIVATE platform_startup)

target_sources(platform_startup PRIVATE ${CMAKE_CURRENT_LIST_DIR}/options.cpp ${CMAKE_CURRENT_LIST_DIR}/data_dir.cpp)
target_include_directories(platform_startup PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(platform_startup PRIVATE MELLOWTINT_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
