# Printing over CUPS: the destinations, the print dialog, printer DCs and their jobs,
# whose pages go to the server as PDF made with cairo.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cairo_functions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cups_functions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/destinations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pdf_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printer_job.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printer_dc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_dialog_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_dialog.cpp
)
