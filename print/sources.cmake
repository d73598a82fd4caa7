target_sources(mellowtint_program PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/print_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_job.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_render.cpp
)
