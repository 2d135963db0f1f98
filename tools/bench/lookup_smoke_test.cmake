# A tiny run of the lookup benchmark on the small sample in DATA, so that it keeps
# working: it must finish without a failed lookup and print its report.
# Figures and targets are not judged: speed is for the full-size run.
execute_process(COMMAND "${BENCH}" --db "${DATA}" --lookups 50
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the lookup benchmark ended with status ${status}")
endif()
if(NOT output MATCHES "Targets")
    message(FATAL_ERROR "the lookup benchmark printed no report")
endif()
