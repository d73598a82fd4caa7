# Resources: finding them in the compiled tables, strings, bitmaps, icons and cursors.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/find.cpp
    ${CMAKE_CURRENT_LIST_DIR}/strings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bitmap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/icon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/system_icons.cpp
)
