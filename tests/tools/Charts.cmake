# The pictures drawn from real runs: the difficulty curve of a small playability run, and the HTML
# report of the analytics log a 20-level autoplay writes.
#   cmake -DWHAT=curve|report -DGAME=<ragdoll-duel> -DSCRIPTS=<scripts folder> -DPNG_STATS=<png-stats>
#         -DSCRATCH=<scratch folder> -P Charts.cmake

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")

# A real picture: a PNG of at least min_width x min_height with more colours than a blank frame.
function(check_png file min_width min_height)
  execute_process(COMMAND "${PNG_STATS}" "${file}" RESULT_VARIABLE status OUTPUT_VARIABLE stats ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT stats MATCHES "^([0-9]+) ([0-9]+) ([0-9]+) ")
    message(FATAL_ERROR "${file} is not a readable PNG: ${err}${stats}")
  endif()
  set(width ${CMAKE_MATCH_1})
  set(height ${CMAKE_MATCH_2})
  set(colours ${CMAKE_MATCH_3})
  if(width LESS min_width OR height LESS min_height OR colours LESS 40)
    message(FATAL_ERROR "${file} is ${width}x${height} with ${colours} colours; expected at least "
                        "${min_width}x${min_height} and 40 colours")
  endif()
endfunction()

if(WHAT STREQUAL "curve")
  set(curve "${SCRATCH}/curve.png")
  execute_process(COMMAND "${SCRIPTS}/playability" --binary "${GAME}" --levels 1-2 --seeds 2 --idle-seeds 1
                          --random-seeds 1 --jobs 4 --plot "${curve}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # Status 1 only flags a level; with two seeds a flag is no fault of the drawing.
  if(NOT (status EQUAL 0 OR status EQUAL 1) OR NOT out MATCHES "\n +1  First Steps [^\n]*\n +2  Open Field "
     OR NOT out MATCHES "drew the curve into ${curve}")
    message(FATAL_ERROR "playability --plot: status ${status}\n--- stdout\n${out}--- stderr\n${err}")
  endif()
  check_png("${curve}" 800 500)
  return()
endif()

# The autoplay prints one line per level played; each one is a level start in the log. A second,
# shorter launch on the same folder is a second session.
set(data "${SCRATCH}/data")
set(out "")
foreach(launch "20;1" "3;5")
  list(GET launch 0 count)
  list(GET launch 1 level)
  execute_process(COMMAND "${GAME}" --headless --autoplay ${count} --level ${level} --data-dir "${data}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE launch_out ERROR_VARIABLE err)
  string(REGEX MATCHALL "level=[0-9]+ outcome=[a-z]+" played "${launch_out}")
  list(LENGTH played lines)
  if(NOT status EQUAL 0 OR NOT lines EQUAL count)
    message(FATAL_ERROR "autoplay ${count}: status ${status}, ${lines} lines\n--- stdout\n${launch_out}--- stderr\n${err}")
  endif()
  string(APPEND out "${launch_out}")
endforeach()
string(REGEX MATCHALL "level=[0-9]+ outcome=[a-z]+" played "${out}")
list(LENGTH played starts)
string(REGEX MATCHALL "outcome=won" won "${out}")
string(REGEX MATCHALL "outcome=lost" lost "${out}")
list(LENGTH won wins)
list(LENGTH lost fails)
# A level played again after a loss is a restart: every line past the first of its level.
string(REGEX MATCHALL "level=[0-9]+" levels "${out}")
list(REMOVE_DUPLICATES levels)
list(LENGTH levels distinct)
math(EXPR restarts "${starts} - ${distinct}")

# Lines a reader must survive: one that is not JSON and a last one cut short.
set(log "${data}/analytics.jsonl")
file(STRINGS "${log}" written)
list(LENGTH written lines)
math(EXPR garbage_line "${lines} + 1")
math(EXPR cut_line "${lines} + 2")
file(APPEND "${log}" "not json at all\n{\"time\":\"2026-01-01T12:00:00.000Z\",\"kind\":\"ev")

set(report "${SCRATCH}/report.html")
execute_process(COMMAND "${SCRIPTS}/analytics-report" "${log}" "${report}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err MATCHES "analytics.jsonl:${garbage_line}: not valid JSON"
   OR NOT err MATCHES "analytics.jsonl:${cut_line}: not valid JSON")
  message(FATAL_ERROR "analytics-report: status ${status}, expected lines ${garbage_line} and ${cut_line} "
                      "reported\n--- stdout\n${out}--- stderr\n${err}")
endif()
file(READ "${report}" page)

set(problems "")
foreach(row "Sessions;2" "Level starts;${starts}" "Level wins;${wins}" "Level fails;${fails}"
            "Level restarts;${restarts}" "FSShown;0" "Lines skipped;2")
  list(GET row 0 name)
  list(GET row 1 count)
  if(NOT page MATCHES "<th>${name}</th><td class=\"count\">${count}</td>")
    string(APPEND problems "the report does not give ${name} as ${count}\n")
  endif()
endforeach()

# Four charts, each an embedded PNG that decodes to a real picture.
# (The ";" of a data URI would split a CMake list.)
string(REPLACE "data:image/png;base64," "data:image/png|base64," unlisted "${page}")
string(REGEX MATCHALL "<img alt=\"[^\"]+\" src=\"data:image/png\\|base64,[A-Za-z0-9+/=]+\">" charts "${unlisted}")
list(LENGTH charts chart_count)
if(NOT chart_count EQUAL 4)
  string(APPEND problems "the report holds ${chart_count} embedded PNG charts, expected 4\n")
endif()
set(index 0)
foreach(chart IN LISTS charts)
  string(FIND "${chart}" "base64," start)
  math(EXPR start "${start} + 7")
  string(LENGTH "${chart}" end)
  math(EXPR length "${end} - ${start} - 2")
  string(SUBSTRING "${chart}" ${start} ${length} encoded)
  file(WRITE "${SCRATCH}/chart${index}.b64" "${encoded}")
  execute_process(COMMAND base64 -d "${SCRATCH}/chart${index}.b64" OUTPUT_FILE "${SCRATCH}/chart${index}.png"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(APPEND problems "chart ${index} is not valid base64\n")
  endif()
  check_png("${SCRATCH}/chart${index}.png" 600 300)
  math(EXPR index "${index} + 1")
endforeach()

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
