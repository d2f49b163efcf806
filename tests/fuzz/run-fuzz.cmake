# SPDX-License-Identifier: MIT
# A bounded, reproducible libFuzzer run over a copy of the committed corpus, so that new inputs and
# crash files stay in the build directory and never land in the source tree.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/artifacts)
file(COPY ${CORPUS}/ DESTINATION ${WORK}/corpus)
file(GLOB seeds ${WORK}/corpus/*)
list(LENGTH seeds seedCount)

execute_process(
    COMMAND ${FUZZER} -seed=1 -runs=${RUNS} -max_total_time=30 -max_len=64 -print_final_stats=1
            -artifact_prefix=${WORK}/artifacts/ ${WORK}/corpus
    OUTPUT_FILE ${WORK}/fuzz.log
    ERROR_FILE ${WORK}/fuzz.log
    RESULT_VARIABLE rc)

if(NOT rc EQUAL 0)
    # The report is at the end of the log; the reproducer is the artifact.
    file(READ ${WORK}/fuzz.log log)
    string(LENGTH "${log}" length)
    if(length GREATER 4000)
        math(EXPR start "${length} - 4000")
        string(SUBSTRING "${log}" ${start} -1 log)
    endif()
    message("${log}")
    message(FATAL_ERROR "engine_fuzz: a property broke (exit ${rc}); the input is in "
                        "${WORK}/artifacts, the whole log in ${WORK}/fuzz.log")
endif()

file(GLOB grown ${WORK}/corpus/*)
list(LENGTH grown grownCount)
file(STRINGS ${WORK}/fuzz.log stats REGEX "^(Done [0-9]+ runs|stat::(new_units_added|peak_rss_mb))")
list(JOIN stats "\n" stats)
message("${stats}")
message("engine_fuzz: seed 1, up to ${RUNS} inputs or 30 s, corpus ${seedCount} -> ${grownCount} files, "
        "every property held")
