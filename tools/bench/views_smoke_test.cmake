# A tiny run of the views' benchmark on the small sample in DATA, so that it
# keeps working: it must finish and print its targets. Figures are not judged:
# speed is for the full-size run.
execute_process(
    COMMAND "${BENCH}" --db "${DATA}" --charts 20 --repetitions 1
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the views benchmark ended with status ${status}")
endif()
if(NOT output MATCHES "Targets" OR NOT output MATCHES "sort by Date, 60000 lines")
    message(FATAL_ERROR "the views benchmark printed no full report")
endif()
