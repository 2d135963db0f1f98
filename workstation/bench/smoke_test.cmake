# A tiny run of the lookup benchmark on a small sample, so that it keeps
# working: it must finish without a failed lookup and print its report.
# Figures and targets are not judged: speed is for the full-size run.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
    COMMAND "${MAKE_SAMPLE}" --out "${WORK}/Data/" --horses 400 --races 600 --trainers 40
            --jockeys 30 --last-day 2024-06-30
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "make_sample failed:\n${output}")
endif()
execute_process(COMMAND "${BENCH}" --db "${WORK}/Data/" --lookups 50
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the lookup benchmark ended with status ${status}")
endif()
if(NOT output MATCHES "Targets")
    message(FATAL_ERROR "the lookup benchmark printed no report")
endif()
