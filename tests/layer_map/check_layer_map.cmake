# Checks every source file's includes against the "may use" table of a map.
#   cmake -DROOT=<tree> -DMAP=<map.md> -P check_layer_map.cmake
#
# The table's rows name folders in backquotes in their first cell and what those
# folders may use in their last: a folder (`engine/`), every folder below one
# (`platform/*`), a single header (`plugin_sdk/plugin_exports.h`), or a bare
# name for a folder beside the row's own (`os` in the row of `platform/wtl`).
# A row whose last cell says "everything" may use anything; one with no names
# (Win32 only) uses only its own folder. A row may also name a single file
# (`version.h`). A file belongs to the row of the
# longest folder that holds it, and a file in a tests/ folder anywhere to the
# row of `tests/`. An include is found beside the file first, then as the
# ending of a path in the tree; one found nowhere in the tree (a generated or
# system header) crosses no layer.
# Every include that reaches a folder its row may not use is printed with the
# file and the include, and the check fails.

cmake_minimum_required(VERSION 3.25)

foreach(arg ROOT MAP)
    if(NOT DEFINED ${arg})
        message(FATAL_ERROR "check_layer_map: -D${arg}=... is missing")
    endif()
endforeach()
cmake_path(ABSOLUTE_PATH ROOT NORMALIZE)

# --- the table -------------------------------------------------------------

set(rows)
file(STRINGS "${MAP}" table_lines REGEX "^\\|")
foreach(line IN LISTS table_lines)
    string(REGEX MATCH "^\\|([^|]*)\\|.*\\|([^|]*)\\|[ \t]*$" row_match "${line}")
    if(NOT row_match)
        continue()
    endif()
    set(folder_cell "${CMAKE_MATCH_1}")
    set(uses_cell "${CMAKE_MATCH_2}")
    string(REGEX MATCHALL "`[^`]+`" folders "${folder_cell}")
    string(REGEX MATCHALL "`[^`]+`" uses "${uses_cell}")
    foreach(folder IN LISTS folders)
        string(REGEX REPLACE "^`(.*[^/])/?`$" "\\1" folder "${folder}")
        list(APPEND rows "${folder}")
        string(MAKE_C_IDENTIFIER "${folder}" key)
        set(everything_${key} FALSE)
        if(uses_cell MATCHES "everything")
            set(everything_${key} TRUE)
        endif()
        cmake_path(GET folder PARENT_PATH parent)
        set(allowed_${key})
        foreach(use IN LISTS uses)
            string(REGEX REPLACE "^`(.*)`$" "\\1" use "${use}")
            string(REGEX REPLACE "/\\*$|/$" "" use "${use}")
            if(NOT use MATCHES "/" AND parent)
                set(use "${parent}/${use}")
            endif()
            list(APPEND allowed_${key} "${use}")
        endforeach()
    endforeach()
endforeach()
if(NOT rows)
    message(FATAL_ERROR "check_layer_map: ${MAP} has no table of folders")
endif()

# The row a path (relative to ROOT) belongs to, or "" when none holds it.
function(row_of path out)
    set(best "")
    if(path MATCHES "(^|/)tests/" AND "tests" IN_LIST rows)
        set(best "tests")
    else()
        string(LENGTH "" best_length)
        foreach(row IN LISTS rows)
            string(FIND "${path}" "${row}/" at)
            string(LENGTH "${row}" length)
            if((at EQUAL 0 OR path STREQUAL row) AND length GREATER best_length)
                set(best "${row}")
                set(best_length ${length})
            endif()
        endforeach()
    endif()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

# --- the tree ----------------------------------------------------------------

set(sources)
foreach(row IN LISTS rows)
    if(EXISTS "${ROOT}/${row}" AND NOT IS_DIRECTORY "${ROOT}/${row}")
        list(APPEND sources "${row}")
        continue()
    endif()
    file(GLOB_RECURSE found RELATIVE "${ROOT}"
        "${ROOT}/${row}/*.h" "${ROOT}/${row}/*.c" "${ROOT}/${row}/*.cpp" "${ROOT}/${row}/*.rc")
    list(APPEND sources ${found})
endforeach()
list(REMOVE_DUPLICATES sources)
list(SORT sources)
foreach(source IN LISTS sources)
    cmake_path(GET source FILENAME name)
    string(MAKE_C_IDENTIFIER "${name}" key)
    list(APPEND named_${key} "${source}")
endforeach()

# The file of the tree an include names, relative to ROOT, or "".
function(resolve_include from included out)
    cmake_path(GET from PARENT_PATH from_dir)
    set(beside "${from_dir}/${included}")
    cmake_path(NORMAL_PATH beside)
    if(EXISTS "${ROOT}/${beside}" AND NOT beside MATCHES "^\\.\\./")
        set(${out} "${beside}" PARENT_SCOPE)
        return()
    endif()
    cmake_path(GET included FILENAME name)
    string(MAKE_C_IDENTIFIER "${name}" key)
    foreach(candidate IN LISTS named_${key})
        if("/${candidate}" MATCHES "/${included}$" OR candidate STREQUAL included)
            set(${out} "${candidate}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

# --- the check -----------------------------------------------------------------

set(refused 0)
foreach(source IN LISTS sources)
    row_of("${source}" row)
    string(MAKE_C_IDENTIFIER "${row}" key)
    if(row STREQUAL "" OR everything_${key})
        continue()
    endif()
    file(STRINGS "${ROOT}/${source}" include_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS include_lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
        resolve_include("${source}" "${included}" target)
        if(target STREQUAL "")
            continue()
        endif()
        row_of("${target}" target_row)
        if(target_row STREQUAL row)
            continue()
        endif()
        set(allowed FALSE)
        foreach(use IN LISTS allowed_${key})
            string(FIND "${target}" "${use}/" at)
            if(at EQUAL 0 OR target STREQUAL use)
                set(allowed TRUE)
                break()
            endif()
        endforeach()
        if(NOT allowed)
            if(target_row STREQUAL "")
                set(target_row "no row of the map")
            endif()
            message("${source}: #include \"${included}\" reaches ${target} (${target_row}), "
                "which ${row} may not use")
            math(EXPR refused "${refused} + 1")
        endif()
    endforeach()
endforeach()

if(refused GREATER 0)
    message(FATAL_ERROR "${refused} include(s) run against the map's \"may use\" table (${MAP})")
endif()
list(LENGTH sources checked)
message(STATUS "${checked} files keep to the map's \"may use\" table")
