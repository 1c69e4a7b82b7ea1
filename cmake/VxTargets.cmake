# Helpers shared by every CMakeLists of the project.

# vx_add_test(<name> SOURCES ... LIBS ... [LOCALES <LANG>...])
# One GoogleTest binary per component, run under Wine by ctest. Each LOCALES
# entry runs the binary's tests once more with that LANG (Wine takes its ANSI
# code page and thread locale from it); only tests named *Locale* are run again.
function(vx_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LOCALES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} vx_test_support vx_test_threads_started GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name})
    foreach(locale IN LISTS ARG_LOCALES)
        add_test(NAME ${name}_${locale} COMMAND ${name} --gtest_filter=*Locale*)
        set_tests_properties(${name}_${locale} PROPERTIES
            ENVIRONMENT "LANG=${locale}")
    endforeach()
endfunction()

# vx_add_message_table(<target> <file.mc>)
# Compiles a message table with windmc (Unicode messages) into the target's
# resources, and puts the generated header with the message ids on its include path.
function(vx_add_message_table target mc)
    get_filename_component(name ${mc} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}_messages)
    add_custom_command(
        OUTPUT ${out}/${name}.rc ${out}/${name}.h
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
        COMMAND ${VX_WINDMC} -U -h ${out} -r ${out} ${CMAKE_CURRENT_SOURCE_DIR}/${mc}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${mc}
        VERBATIM)
    target_sources(${target} PRIVATE ${out}/${name}.rc)
    target_include_directories(${target} PRIVATE ${out})
endfunction()

# vx_use_shipped_plugins(<target>)
# Gives the target the files of every shipped plug-in library as
# VX_SHIPPED_PLUGIN_FILES, "|" between them, and builds them first. Call it
# after plugins/ is added (vx_add_plugin collects the list).
function(vx_use_shipped_plugins target)
    get_property(plugins GLOBAL PROPERTY VX_SHIPPED_PLUGINS)
    set(files)
    foreach(plugin IN LISTS plugins)
        list(APPEND files "$<TARGET_FILE:${plugin}>")
    endforeach()
    list(JOIN files "|" joined)
    target_compile_definitions(${target} PRIVATE VX_SHIPPED_PLUGIN_FILES="${joined}")
    add_dependencies(${target} ${plugins})
endfunction()

# vx_give_image_base(<library>)
# Gives a DLL a load address of its own, one after the other from 0x30000000,
# below the range where Wine places the system libraries: loaded there, it is
# not relocated (on Windows the system places it anywhere all the same).
function(vx_give_image_base target)
    get_property(count GLOBAL PROPERTY VX_IMAGE_BASE_COUNT)
    if(NOT count)
        set(count 0)
    endif()
    math(EXPR base "0x30000000 + ${count} * 0x400000" OUTPUT_FORMAT HEXADECIMAL)
    math(EXPR count "${count} + 1")
    set_property(GLOBAL PROPERTY VX_IMAGE_BASE_COUNT ${count})
    target_link_options(${target} PRIVATE -Wl,--image-base=${base})
endfunction()
