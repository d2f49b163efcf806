# SPDX-License-Identifier: MIT
# The build's check of Qt's text lookups (accessibility/qtfaults/check-lookup.cmake), held to what it must find:
# a probe that never ends is a loop, one that ends is an answer, and the real probe finds again what the
# build recorded for the Qt these tests run with.
#
#   cmake -DCHECK=<check-lookup.cmake> -DPROBE=<qt_lookup_probe> -DVERDICT=<the build's qtlookup.h>
#         -DWORK=<scratch folder> -P qt-lookup-check.cmake
foreach(required CHECK PROBE VERDICT WORK)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "qt-lookup-check.cmake needs -D${required}=...")
    endif()
endforeach()
file(MAKE_DIRECTORY "${WORK}")

# check(NAME PROBE TIMEOUT): the defined value the check writes for the probe, in ${NAME}.
function(check name probe timeout)
    execute_process(COMMAND ${CMAKE_COMMAND} "-DPROBE=${probe}" -DTIMEOUT=${timeout} "-DOUTPUT=${WORK}/${name}.h"
                            -P "${CHECK}"
                    RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result STREQUAL "0")
        message(FATAL_ERROR "the check failed for ${name}: ${result}")
    endif()
    file(STRINGS "${WORK}/${name}.h" defined REGEX "^#define TALLIREX_QT_TEXT_LOOKUP_LOOPS ")
    set(${name} "${defined}" PARENT_SCOPE)
endfunction()

check(never_ends "${CMAKE_COMMAND};-E;sleep;30" 1)
if(NOT never_ends STREQUAL "#define TALLIREX_QT_TEXT_LOOKUP_LOOPS 1")
    message(FATAL_ERROR "a probe that never ends is taken for lookups that answer: ${never_ends}")
endif()

check(ends "${CMAKE_COMMAND};-E;true" 10)
if(NOT ends STREQUAL "#define TALLIREX_QT_TEXT_LOOKUP_LOOPS 0")
    message(FATAL_ERROR "a probe that ends is taken for lookups that loop: ${ends}")
endif()

check(fails "${CMAKE_COMMAND};-E;false" 10)
if(NOT fails STREQUAL "#define TALLIREX_QT_TEXT_LOOKUP_LOOPS 1")
    message(FATAL_ERROR "a probe that fails is taken for lookups that answer: ${fails}")
endif()

check(this_qt "${PROBE}" 10)
file(STRINGS "${VERDICT}" recorded REGEX "^#define TALLIREX_QT_TEXT_LOOKUP_LOOPS ")
if(NOT this_qt STREQUAL recorded)
    message(FATAL_ERROR "the build recorded '${recorded}', the probe now finds '${this_qt}'")
endif()
message(STATUS "Qt's text lookups: ${this_qt}, as the build recorded")
