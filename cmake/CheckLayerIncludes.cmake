# Run as: cmake -DFOLDER=<folder> -DSOURCE_ROOT=<src or tests> [-DFILES=<file,...>] -DALLOWED=<folder,...>
#              -DPROJECT_ROOT=<the tree's root> -DSTAMP=<file> -P CheckLayerIncludes.cmake
# Fails when a source of <folder> (or each of the files given) includes a project header of a
# folder it does not build on: a library sees only itself and the libraries below it, a test
# only the libraries it links.
cmake_minimum_required(VERSION 3.16)
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
if(FILES)
    string(REPLACE "," ";" sources "${FILES}")
else()
    file(GLOB_RECURSE sources "${SOURCE_ROOT}/${FOLDER}/*.cpp" "${SOURCE_ROOT}/${FOLDER}/*.h")
endif()
set(offences "")
foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[A-Za-z_]+/")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([A-Za-z_]+)/.*$" "\\1" included "${line}")
        if(NOT included STREQUAL FOLDER AND NOT included IN_LIST ALLOWED)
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
