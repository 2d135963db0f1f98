# One run of the field print benchmark on the small sample in DATA, so that it
# keeps working: it must print its field without a failed job and report.
# Figures and targets are not judged: speed is for scripts/bench.sh.
execute_process(COMMAND "${BENCH}" --db "${DATA}" --runs 1
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the field print benchmark ended with status ${status}")
endif()
if(NOT output MATCHES "Targets")
    message(FATAL_ERROR "the field print benchmark printed no report")
endif()
