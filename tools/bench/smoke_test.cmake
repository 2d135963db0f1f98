# A tiny run of the benchmark on the small sample in DATA, so that the harness keeps
# working: it must finish, every answer must agree (the benchmark exits 1
# otherwise) and a second run must reuse the SQLite copy of the first.
# Figures and targets are not judged: speed is for the full-size run.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

foreach(run first second)
    execute_process(
        COMMAND "${BENCH}" --db "${DATA}" --sqlite "${WORK}/bench.sqlite"
                --quickie "${QUICKIE}" --export "${EXPORT}" --names 200 --walks 20 --persons 200
                --quickie-names 50 --repetitions 1
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    message("${output}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the ${run} benchmark run ended with status ${status}")
    endif()
    if(NOT output MATCHES "Targets" OR NOT output MATCHES "Quickie blocks, one a name, utf8"
       OR NOT output MATCHES "racelens-export of the database <")
        message(FATAL_ERROR "the ${run} benchmark run printed no full report")
    endif()
    if(run STREQUAL "first" AND NOT output MATCHES "loaded in")
        message(FATAL_ERROR "the first run did not load the SQLite copy")
    endif()
    if(run STREQUAL "second" AND output MATCHES "loaded in")
        message(FATAL_ERROR "the second run loaded the SQLite copy again")
    endif()
endforeach()
