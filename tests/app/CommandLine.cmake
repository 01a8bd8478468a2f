# The game's command line as a player or a script sees it: exit status and what reaches the
# terminal.
#   cmake -DGAME=<ragdoll-duel> -DSCRATCH=<scratch folder> -P CommandLine.cmake

set(problems "")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/no-levels")

# run(<name> <expected status> <stdout regex> <stderr regex> <env assignment or ""> <args>...)
function(run name expected out_regex err_regex env)
  set(command "${GAME}" ${ARGN})
  if(env)
    set(command "${CMAKE_COMMAND}" -E env "${env}" ${command})
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL "${expected}" OR NOT out MATCHES "${out_regex}" OR NOT err MATCHES "${err_regex}")
    set(problems "${problems}${name}: status ${status} (expected ${expected})\n--- stdout\n${out}--- stderr\n${err}\n"
        PARENT_SCOPE)
  endif()
endfunction()

# A content folder named in the environment that is not there stops the game before anything runs.
set(missing "${SCRATCH}/missing")
run("content folder missing" 2 "^$" "RAGDOLL_DUEL_CONTENT_DIR names '${missing}', which does not exist"
    "RAGDOLL_DUEL_CONTENT_DIR=${missing}" --headless --frames 1)
run("content folder without levels" 2 "^$" "RAGDOLL_DUEL_CONTENT_DIR names '${SCRATCH}/no-levels', which has no 'levels' folder"
    "RAGDOLL_DUEL_CONTENT_DIR=${SCRATCH}/no-levels" --list-levels)

# The shipped list: the tutorial first, the repeat sequence past the list.
run("list levels" 0 "Levels in [^\n]*/levels:\n +0 +\\(built in\\) +Tutorial\n +1 +[^\n]+\\.json +[^\n]+\n.*its first 20 entries:\n( +\\[ ?[0-9]+\\] +[0-9]+ +[^\n]+\n)+$"
    "^$" "" --list-levels)

# A sound recording that cannot be written is one line and a failed run, before anything plays.
run("audio file unwritable" 7 "^$"
    "^ragdoll-duel: --audio-file: cannot write '${SCRATCH}/no-folder/run.wav': No such file or directory\n$"
    "" --headless --frames 1 --audio-file "${SCRATCH}/no-folder/run.wav")

file(REMOVE_RECURSE "${SCRATCH}")
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
