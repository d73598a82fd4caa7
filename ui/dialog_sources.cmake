# The dialog fonts, dialog templates and the four dialogs.
target_sources(mellowtint_program PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/fonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_template.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/info_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/about_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_options_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ending_screen.cpp)
