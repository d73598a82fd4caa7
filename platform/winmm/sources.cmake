# Windows multimedia: effects (PlaySoundA), MIDI output over FluidSynth, the multimedia
# timer, and the mixer that joins them in the host's audio device.
target_sources(platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/wave_image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wave.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resample.cpp
    ${CMAKE_CURRENT_LIST_DIR}/effect_voice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/music_stream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mixer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fluidsynth_functions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/soundfont.cpp
    ${CMAKE_CURRENT_LIST_DIR}/midi_out.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timer.cpp)
