# Each golden replay in tests/replays/ plays headless to the lines it printed when it was recorded
# (<name>.expected: the level line and the end state's hash).
#   cmake -DGAME=<ragdoll-duel> -DREPLAYS=<tests/replays> -DSCRATCH=<scratch folder> -P GoldenReplays.cmake

file(GLOB goldens "${REPLAYS}/*.rdr")
if(NOT goldens)
  message(FATAL_ERROR "no golden replays in ${REPLAYS}; scripts/record-replays records them")
endif()
set(problems "")
foreach(golden ${goldens})
  get_filename_component(name "${golden}" NAME_WE)
  set(expected_file "${REPLAYS}/${name}.expected")
  if(NOT EXISTS "${expected_file}")
    set(problems "${problems}${name}: ${expected_file} is missing\n")
    continue()
  endif()
  file(READ "${expected_file}" expected)
  file(REMOVE_RECURSE "${SCRATCH}/${name}")
  execute_process(COMMAND "${GAME}" --headless --replay "${golden}" --data-dir "${SCRATCH}/${name}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL "0" OR NOT out STREQUAL expected)
    string(REGEX MATCHALL "ragdoll-duel: [^\n]*" said "${err}")
    set(problems "${problems}${name}: status ${status}\n--- expected\n${expected}--- printed\n${out}${said}\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}\nA golden replay no longer plays as recorded. If the simulation was changed on purpose "
          "(physics, fighters, levels), record them again with scripts/record-replays and say so in the commit; "
          "if not, the change broke determinism or moved play by mistake.")
endif()
