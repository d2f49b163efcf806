# SPDX-License-Identifier: MIT
# Whether Qt's own text lookups loop: runs PROBE (a command, as a list) for at most TIMEOUT seconds and
# writes OUTPUT, a header that defines TALLIREX_QT_TEXT_LOOKUP_LOOPS to 1 or 0.
#
#   cmake -DPROBE=<command> -DTIMEOUT=<seconds> -DOUTPUT=<header> -P check-lookup.cmake
#
# A probe that ends well: the lookups answer. One still running at the limit: they loop. One that fails
# otherwise leaves the question open, and the program then answers with its own lookups, which costs
# nothing but the use of Qt's.
foreach(required PROBE TIMEOUT OUTPUT)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "check-lookup.cmake needs -D${required}=...")
    endif()
endforeach()

execute_process(COMMAND ${PROBE} TIMEOUT ${TIMEOUT} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(result STREQUAL "0")
    set(loops 0)
    set(finding "answer")
elseif(result MATCHES "timeout")
    set(loops 1)
    set(finding "loop (no answer within ${TIMEOUT} s); the program answers with its own")
else()
    set(loops 1)
    set(finding "could not be asked (${result}); the program answers with its own")
    message(WARNING "Qt's text lookups could not be asked: ${result}\n${errors}")
endif()
message(STATUS "Qt's text lookups at the end of a text ${finding}")

# Written each time, so that the build sees it newer than the probe and asks no more until the probe
# (or the Qt it links) changes.
file(WRITE "${OUTPUT}" "// Written by the build (accessibility/qtfaults/check-lookup.cmake): whether Qt's own text lookups
// ${finding}.
#pragma once
#define TALLIREX_QT_TEXT_LOOKUP_LOOPS ${loops}
")
