# Run as: cmake -DCHECK=<cmake/CheckLayerIncludes.cmake> -DWORK=<an empty folder to use> -P tst_checklayerincludes.cmake
# Plants one include at a time into a small tree shaped like the project's (src/ with the
# folders voting, rollcall, owners, platform; tests/ with voting and support) and runs the
# layer check on it as the build does: each include of the table must be refused or pass.
cmake_minimum_required(VERSION 3.16)
if(NOT CHECK OR NOT WORK)
    message(FATAL_ERROR "CHECK and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")
foreach(folder src/voting src/rollcall src/owners src/platform tests/voting tests/support)
    file(MAKE_DIRECTORY "${WORK}/${folder}")
endforeach()

set(failures "")
set(cases 0)

# expect(<REFUSED|PASSES> <source root: src or tests> <allowed folders, comma-separated> <include line>)
# The voting library may include rollcall and platform; a voting test the same and support.
function(expect outcome root allowed line)
    math(EXPR n "${cases} + 1")
    set(cases ${n} PARENT_SCOPE)
    set(planted "${WORK}/${root}/voting/Planted${n}.cpp")
    set(stamp "${WORK}/stamp${n}")
    file(WRITE "${planted}" "// planted\n${line}\nint x;\n")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -DFOLDER=voting "-DSOURCE_ROOT=${WORK}/${root}" "-DFILES=${planted}"
            "-DALLOWED=${allowed}" "-DPROJECT_ROOT=${WORK}" "-DSTAMP=${stamp}" -P "${CHECK}"
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    file(REMOVE "${planted}")
    if(outcome STREQUAL "REFUSED")
        string(FIND "${err}" "includes a folder it does not build on" said)
        if(result EQUAL 0 OR said EQUAL -1 OR EXISTS "${stamp}")
            string(APPEND failures "\n  not refused (${root}): ${line}")
        endif()
    elseif(NOT result EQUAL 0 OR NOT EXISTS "${stamp}")
        string(APPEND failures "\n  refused (${root}): ${line}\n${err}")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

# A folder the library does not build on, in every spelling that reaches it.
expect(REFUSED src platform,rollcall "#include \"owners/FrmAnagrafica.h\"")
expect(REFUSED src platform,rollcall "#include <owners/FrmAnagrafica.h>")
expect(REFUSED src platform,rollcall "  #  include<owners/FrmAnagrafica.h>")
expect(REFUSED src platform,rollcall "#include \"../owners/FrmAnagrafica.h\"")
expect(REFUSED src platform,rollcall "#include <../owners/FrmAnagrafica.h>")
expect(REFUSED src platform,rollcall "#include \"voting/../owners/FrmAnagrafica.h\"")
expect(REFUSED src platform,rollcall "#include \"./owners/FrmAnagrafica.h\"")
expect(REFUSED src platform,rollcall "#include \"${WORK}/src/owners/FrmAnagrafica.h\"")
# Climbing is refused even towards a folder that is allowed.
expect(REFUSED src platform,rollcall "#include \"../rollcall/AppelloPresenze.h\"")
expect(REFUSED tests platform,support,rollcall "#include <owners/FrmAnagrafica.h>")
expect(REFUSED tests platform,support,rollcall "#include \"../support/Passi.h\"")

# Its own folder, the folders below it, its neighbours and the system's headers.
expect(PASSES src platform,rollcall "#include \"voting/FrmAstanze.h\"")
expect(PASSES src platform,rollcall "#include <voting/FrmAstanze.h>")
expect(PASSES src platform,rollcall "#include \"rollcall/AppelloPresenze.h\"")
expect(PASSES src platform,rollcall "#include <platform/AppError.h>")
expect(PASSES src platform,rollcall "#include \"FrmAstanzeLocale.h\"")
expect(PASSES src platform,rollcall "#include \"./FrmAstanzeLocale.h\"")
expect(PASSES src platform,rollcall "#include <QtCore/QString>")
expect(PASSES src platform,rollcall "#include <sys/resource.h>")
expect(PASSES tests platform,support,rollcall "#include \"support/Passi.h\"")
expect(PASSES tests platform,support,rollcall "#include <support/Passi.h>")

file(REMOVE_RECURSE "${WORK}")
if(failures)
    message(FATAL_ERROR "The layer check judged wrongly:${failures}")
endif()
message(STATUS "${cases} planted includes judged as expected")
