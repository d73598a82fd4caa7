target_sources(mellowtint_program PRIVATE ${CMAKE_CURRENT_LIST_DIR}/print_layout.cpp)
