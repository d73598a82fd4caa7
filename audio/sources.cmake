# Sound and music: effects with the no-repeat picker, the MIDI loader, the sequencer
# and the background music controller.
target_sources(mellowtint_program PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/effects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/random_source.cpp
    ${CMAKE_CURRENT_LIST_DIR}/no_repeat_picker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/midi_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/midi_player.cpp
    ${CMAKE_CURRENT_LIST_DIR}/song_path.cpp
    ${CMAKE_CURRENT_LIST_DIR}/music_controller.cpp)
