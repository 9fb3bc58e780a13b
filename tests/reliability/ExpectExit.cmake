# Runs PROGRAM with ARGS (and an empty last argument with EMPTY_LAST, which a list cannot
# hold) and checks its exit status and that OUTPUT appears in what it printed.
if(EMPTY_LAST)
  execute_process(COMMAND ${PROGRAM} ${ARGS} "" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
else()
  execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${out}${err}")
endif()
string(FIND "${out}${err}" "${OUTPUT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "'${OUTPUT}' not in the output:\n${out}${err}")
endif()
