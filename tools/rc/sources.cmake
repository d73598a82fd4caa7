# The resource compiler (mtrc) and the program's compiled resources.
add_library(mtrc_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/script.cpp
    ${CMAKE_CURRENT_LIST_DIR}/compile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/emit.cpp)
target_include_directories(mtrc_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
add_executable(mtrc ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(mtrc PRIVATE mtrc_core)

# mellowtint_add_resources(target script.rc): compiles the script at build time and adds
# the generated source to the target. The generated object registers its resources when
# the program starts, so it must be linked as an object, not pulled from an archive.
function(mellowtint_add_resources target rcfile)
    get_filename_component(script ${rcfile} ABSOLUTE)
    get_filename_component(stem ${script} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_rc.cpp)
    add_custom_command(OUTPUT ${out} ${out}.bin
        COMMAND mtrc ${script} ${out} ${out}.d
        DEPENDS mtrc ${script}
        DEPFILE ${out}.d
        COMMENT "Compiling resource script ${rcfile}"
        VERBATIM)
    set_source_files_properties(${out} PROPERTIES
        OBJECT_DEPENDS ${out}.bin
        INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/platform)
    target_sources(${target} PRIVATE ${out})
endfunction()

# An object library, so that every consumer links the registering object.
add_library(mellowtint_resources OBJECT)
mellowtint_add_resources(mellowtint_resources ${PROJECT_SOURCE_DIR}/resources/mellowtint.rc)
