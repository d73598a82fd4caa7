# The button and static controls and the dialog manager.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/dialog_template.cpp
)
