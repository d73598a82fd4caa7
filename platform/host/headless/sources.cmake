# Files of the headless host (the cursor and display files belong to the graphics layer).
target_sources(host_headless PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cursor.cpp ${CMAKE_CURRENT_LIST_DIR}/display.cpp)
target_sources(host_headless PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/events.cpp
    ${CMAKE_CURRENT_LIST_DIR}/failures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/host.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_boxes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/print_dialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/records.cpp
    ${CMAKE_CURRENT_LIST_DIR}/video.cpp
)
target_include_directories(host_headless PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../..)
# Sound: the audio device (audio.cpp) and the records of sounds and MIDI messages.
target_sources(host_headless PRIVATE ${CMAKE_CURRENT_LIST_DIR}/audio.cpp ${CMAKE_CURRENT_LIST_DIR}/records_audio.cpp)
