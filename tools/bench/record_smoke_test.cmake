# A tiny run of the whole-record benchmark on the small sample in DATA, so
# that it keeps working: it must finish, agree with its own count and print
# its targets. Figures are not judged: speed is for the full-size run.
execute_process(
    COMMAND "${BENCH}" --db "${DATA}" --repetitions 1
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the whole-record benchmark ended with status ${status}")
endif()
if(NOT output MATCHES "Targets" OR NOT output MATCHES "busiest jockey")
    message(FATAL_ERROR "the whole-record benchmark printed no full report")
endif()
