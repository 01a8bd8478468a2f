# The game's command line as a player or a script sees it: exit status and what reaches the
# terminal.
#   cmake -DGAME=<ragdoll-duel> -DSCRATCH=<scratch folder> -P CommandLine.cmake

set(problems "")
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/no-levels")

# run(<name> <expected status> <stdout regex> <stderr regex> <env assignment or ""> <args>...)
# Arguments starting with sh are a shell command line run as it is.
function(run name expected out_regex err_regex env)
  set(command "${GAME}" ${ARGN})
  if(ARGV5 STREQUAL "sh")
    set(command ${ARGN})
  endif()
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

# A bad option gets one short line naming the option and what it takes, and nothing runs.
set(frames_take "it takes a count of frames, a whole number from 0 to 2147483647\n$")
run("frames below range" 105 "^$" "^--frames: -1 is out of range; ${frames_take}" "" --frames -1)
run("frames not a number" 105 "^$" "^--frames: 'abc' is not a number; ${frames_take}" "" --frames abc)
run("frames beyond a whole number" 105 "^$" "^--frames: 99999999999 is out of range; ${frames_take}" ""
    --frames 99999999999)
run("level out of range" 105 "^$" "^--level: 1000001 is out of range; it takes a level index, a whole number from 0 to 1000000\n$"
    "" --level 1000001)
# An empty argument cannot pass through a CMake list, so these go through the shell.
run("empty data folder" 105 "^$" "^--data-dir: takes a folder path, not an empty text\n$" ""
    sh -c "\"\$0\" --data-dir ''" "${GAME}")
run("empty screenshot path" 105 "^$" "^--screenshot: takes a PNG file path, not an empty text\n$" ""
    sh -c "\"\$0\" --headless --frames 1 --screenshot ''" "${GAME}")

# Failures after start-up reach standard error: a screenshot that cannot be written, an analytics
# log that cannot be opened (a folder stands in its place).
file(MAKE_DIRECTORY "${SCRATCH}/data/analytics.jsonl")
run("screenshot folder missing" 6 "^$" "cannot write the screenshot /no/such/dir/x.png \\(Couldn't open /no/such/dir/x.png\\)"
    "" --headless --frames 1 --data-dir "${SCRATCH}/data" --screenshot /no/such/dir/x.png)
run("analytics log unwritable" 0 "^$" "cannot open ${SCRATCH}/data/analytics.jsonl for appending" ""
    --headless --frames 1 --data-dir "${SCRATCH}/data")

# A sound recording that cannot be written is one line and a failed run, before anything plays.
run("audio file unwritable" 7 "^$"
    "^ragdoll-duel: --audio-file: cannot write '${SCRATCH}/no-folder/run.wav': No such file or directory\n$"
    "" --headless --frames 1 --audio-file "${SCRATCH}/no-folder/run.wav")

file(REMOVE_RECURSE "${SCRATCH}")
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
