# cmake -DKERBSIDE=<program> -DSCRIPT=<input track> -DWORK=<dir> -P RecordReplay.cmake
# Plays a scripted input track while recording the run, plays the recording back, and
# checks both runs end with the same report (all but the wall-clock time).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(run_report out)
  execute_process(COMMAND ${KERBSIDE} --headless --report json ${ARGN}
    OUTPUT_VARIABLE stdout RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "kerbside ${ARGN} failed (${rc})")
  endif()
  string(REGEX MATCH "{[^\n]*}" report "${stdout}")
  string(REGEX REPLACE ",\"wall_seconds\":[^,}]*" "" report "${report}")
  set(${out} "${report}" PARENT_SCOPE)
endfunction()
run_report(recorded --replay ${SCRIPT} --record ${WORK}/recorded.kbi --data-dir ${WORK}/first)
run_report(replayed --replay ${WORK}/recorded.kbi --data-dir ${WORK}/second)
if(NOT recorded STREQUAL replayed)
  message(FATAL_ERROR "the replay ended differently:\n  recorded ${recorded}\n  replayed ${replayed}")
endif()
if(NOT recorded MATCHES "\"where\":\\[")
  message(FATAL_ERROR "the run did not reach the level: ${recorded}")
endif()
message(STATUS "record and replay end alike: ${recorded}")
