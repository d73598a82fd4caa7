# The Windows executable: the program with the system's WinMain entry (a GUI program,
# no console), the resource script compiled by windres, the C++ runtime and the thread
# library linked in statically, so that it needs only the system's DLLs. The zip holds it
# in a folder with the six pages and the music beside it.
# The program's objects are linked directly: the runtime's entry looks for WinMain only
# after every library of ours has been searched.
add_executable(mellowtint WIN32 $<TARGET_OBJECTS:mellowtint_program> ${PROJECT_SOURCE_DIR}/resources/mellowtint.rc)
target_link_libraries(mellowtint PRIVATE platform)
target_link_options(mellowtint PRIVATE -static)
set_property(SOURCE ${PROJECT_SOURCE_DIR}/resources/mellowtint.rc APPEND PROPERTY
    INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/resources)
# windres reports no dependencies: the script is compiled again when a picture, icon,
# cursor or sound it names changes.
file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*)
set_property(SOURCE ${PROJECT_SOURCE_DIR}/resources/mellowtint.rc APPEND PROPERTY
    OBJECT_DEPENDS ${resource_files})

set(data_files bones.col buy_me.col duck.col parrots.col pig.col spider.col mellowtint.mid)
list(TRANSFORM data_files PREPEND ${PROJECT_SOURCE_DIR}/data/ OUTPUT_VARIABLE data_paths)
set(folder ${CMAKE_CURRENT_BINARY_DIR}/Mellowtint)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(zip ${CMAKE_CURRENT_BINARY_DIR}/mellowtint-win64.zip)
else()
    set(zip ${CMAKE_CURRENT_BINARY_DIR}/mellowtint-win32.zip)
endif()
add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder} ${zip}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:mellowtint> ${data_paths} ${folder}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip Mellowtint
    DEPENDS mellowtint ${data_paths}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Packing ${zip}"
    VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${zip})
