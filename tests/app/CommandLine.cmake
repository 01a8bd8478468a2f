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

# A replay of another version, or a damaged one, is refused in one line (the file, the line, what is
# wrong), and nothing is played: nothing reaches standard output.
set(good "ragdoll-duel replay 1\ngame 0.1.0\nscene Loading\nlevel 1\nseed 2\nsize 540x960\ndebug-panel no\n3 down 0 540 576\n5 up 0 540 576\nend 30 0123456789abcdef\n")
execute_process(COMMAND "${GAME}" --version OUTPUT_VARIABLE version_line)
string(REGEX REPLACE "^ragdoll-duel ([^\n]*)\n?$" "\\1" version "${version_line}")
string(REPLACE "game 0.1.0" "game ${version}" good "${good}")
string(REPLACE "game ${version}" "game 0.0.1-other" other_version "${good}")
string(REPLACE "3 down 0 540 576" "3 down 0 540" damaged "${good}")
string(REPLACE "end 30 0123456789abcdef\n" "" cut "${good}")
file(WRITE "${SCRATCH}/other-version.rdr" "${other_version}")
file(WRITE "${SCRATCH}/damaged.rdr" "${damaged}")
file(WRITE "${SCRATCH}/cut.rdr" "${cut}")
set(nothing_played "; nothing is played\n$")
run("replay of another version" 8 "^$"
    "^ragdoll-duel: --replay ${SCRATCH}/other-version.rdr:2: recorded by version 0.0.1-other of the game; this is ${version}, and a replay plays only in the version that recorded it${nothing_played}"
    "" --headless --replay "${SCRATCH}/other-version.rdr")
run("damaged replay" 8 "^$"
    "^ragdoll-duel: --replay ${SCRATCH}/damaged.rdr:8: expected '<frame> down\\|move\\|up <pointer> <x> <y>' or '<frame> key ...'${nothing_played}"
    "" --headless --replay "${SCRATCH}/damaged.rdr")
run("replay cut short" 8 "^$"
    "^ragdoll-duel: --replay ${SCRATCH}/cut.rdr:10: the file ends before its 'end' line: the recording was cut short${nothing_played}"
    "" --headless --replay "${SCRATCH}/cut.rdr")
run("replay missing" 8 "^$" "^ragdoll-duel: --replay ${SCRATCH}/none.rdr: cannot read it${nothing_played}"
    "" --headless --replay "${SCRATCH}/none.rdr")
# A well-formed replay whose end state is not the recorded one: it plays, then says so.
file(WRITE "${SCRATCH}/good.rdr" "${good}")
set(hex16 "[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]")
run("replay parted from its recording" 9 "^hash=${hex16}\n$"
    "\nragdoll-duel: --replay ${SCRATCH}/good.rdr: the run parted from its recording: its end state hashes to ${hex16}, the recording's to 0123456789abcdef [^\n]*\n$"
    "" --headless --replay "${SCRATCH}/good.rdr" --data-dir "${SCRATCH}/replay-data")
# The debug panel a replay offers is the recording's, whatever this build offers by itself: F2 then
# a press where the panel lies, which the panel takes when it is there, and the joystick when not.
foreach(panel yes no)
  string(REPLACE "debug-panel no\n3 down 0 540 576\n5 up 0 540 576\n" "debug-panel ${panel}\n60 key down F2\n61 key up F2\n80 down 0 370 1400\n81 move 0 1300 1400\n95 up 0 1300 1400\n" panel_text "${good}")
  string(REPLACE "end 30 " "end 200 " panel_text "${panel_text}")
  file(WRITE "${SCRATCH}/panel-${panel}.rdr" "${panel_text}")
  execute_process(COMMAND "${GAME}" --headless --replay "${SCRATCH}/panel-${panel}.rdr" --data-dir "${SCRATCH}/replay-data"
                  OUTPUT_VARIABLE panel_out_${panel} ERROR_QUIET)
endforeach()
if(NOT panel_out_yes MATCHES "^hash=" OR panel_out_yes STREQUAL panel_out_no)
  set(problems "${problems}debug panel in a replay: with it '${panel_out_yes}', without it '${panel_out_no}'\n")
endif()
run("record unwritable" 8 "^$" "^ragdoll-duel: --record: cannot write ${SCRATCH}/no-folder/run.rdr \\(No such file or directory\\)\n$"
    "" --headless --frames 1 --record "${SCRATCH}/no-folder/run.rdr")
run("hash-every alone" 107 "^$" "^--hash-every requires --record or --replay\n$" "" --headless --hash-every 10)
run("replay speed zero" 105 "^$" "^--replay-speed: '0' is not a speed, a number above 0 and at most 100\n$" ""
    --replay x.rdr --replay-speed 0)
run("replay with a level" 108 "^$" "^--level excludes --replay\n$" "" --replay x.rdr --level 3)

file(REMOVE_RECURSE "${SCRATCH}")
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
