# Kernel calls: files, global memory, clocks, errors, mutexes, the shared section.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/diagnostics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/error.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_attributes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/file_share.cpp
    ${CMAKE_CURRENT_LIST_DIR}/global_memory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/handle_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/instance_directory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lazy_library.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lfile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/module.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mutex.cpp
    ${CMAKE_CURRENT_LIST_DIR}/path.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shared_section.cpp
)
