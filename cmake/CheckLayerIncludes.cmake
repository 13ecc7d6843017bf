# Run as: cmake -DFOLDER=<folder> -DSOURCE_ROOT=<src or tests> [-DFILES=<file,...>] -DALLOWED=<folder,...>
#              -DPROJECT_ROOT=<the tree's root> -DSTAMP=<file> -P CheckLayerIncludes.cmake
# Fails when a source of <folder> (or each of the files given) includes a project header of a
# folder it does not build on: a library sees only itself and the libraries below it, a test
# only the libraries it links. The folder is the first one of the included path, whether the
# path is quoted ("owners/X.h") or in angle brackets (<owners/X.h>); in angle brackets only the
# project's own folders (those of src/ and tests/) count, so that <QtCore/QString> and
# <sys/types.h> pass. A path that climbs with ".." or starts at "/" would get round the check:
# it is refused wherever it points.
cmake_minimum_required(VERSION 3.16)
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
if(FILES)
    string(REPLACE "," ";" sources "${FILES}")
else()
    file(GLOB_RECURSE sources "${SOURCE_ROOT}/${FOLDER}/*.cpp" "${SOURCE_ROOT}/${FOLDER}/*.h")
endif()

# The project's folders: what an include in angle brackets may name only when allowed.
file(GLOB children LIST_DIRECTORIES true "${PROJECT_ROOT}/src/*" "${PROJECT_ROOT}/tests/*")
set(project_folders "")
foreach(child ${children})
    if(IS_DIRECTORY "${child}")
        get_filename_component(name "${child}" NAME)
        list(APPEND project_folders "${name}")
    endif()
endforeach()

set(include_line "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*)[\">]")
set(offences "")
foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "${include_line}")
    foreach(line ${includes})
        string(REGEX MATCH "${include_line}" found "${line}")
        set(bracket "${CMAKE_MATCH_1}")
        set(path "${CMAKE_MATCH_2}")
        set(refused FALSE)
        if(path MATCHES "(^|/)\\.\\.(/|$)" OR path MATCHES "^/")
            set(refused TRUE)
        else()
            # "./owners/X.h" is found as "owners/X.h".
            string(REGEX REPLACE "^(\\./)+" "" path "${path}")
            if(path MATCHES "^([^/]+)/")
                set(included "${CMAKE_MATCH_1}")
                if(NOT included STREQUAL FOLDER AND NOT included IN_LIST ALLOWED
                   AND (bracket STREQUAL "\"" OR included IN_LIST project_folders))
                    set(refused TRUE)
                endif()
            endif()
        endif()
        if(refused)
            file(RELATIVE_PATH shown "${PROJECT_ROOT}" "${source}")
            string(STRIP "${line}" line)
            string(APPEND offences "\n  ${shown}: ${line}")
        endif()
    endforeach()
endforeach()
if(offences)
    message(FATAL_ERROR "'${FOLDER}' includes a folder it does not build on "
        "(allowed: ${ALLOWED}):${offences}")
endif()
file(WRITE "${STAMP}" "")
