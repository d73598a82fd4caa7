# The screen and button bar, and the fonts and dialogs, each list their own files.
include(${CMAKE_CURRENT_LIST_DIR}/screen_sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/dialog_sources.cmake)
