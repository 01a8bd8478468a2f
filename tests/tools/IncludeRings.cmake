# scripts/include-rings on small trees: a unit is a header with its source, a ring is found
# whichever files make its steps, and the list of standing rings must match what stands.
#   cmake -DSCRIPT=<scripts/include-rings> -DSCRATCH=<scratch folder> -P IncludeRings.cmake

file(REMOVE_RECURSE "${SCRATCH}")

# Each file is "path:include,include" (includes by root path, or by name beside the file).
function(check_tree name files standing expect_status expect_err)
  set(root "${SCRATCH}/${name}")
  file(MAKE_DIRECTORY "${root}/src")
  foreach(entry IN LISTS files)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 path)
    set(text "// ${path}\n")
    list(LENGTH parts count)
    if(count GREATER 1)
      list(GET parts 1 includes)
      string(REPLACE "," ";" includes "${includes}")
      foreach(included IN LISTS includes)
        string(APPEND text "#include \"${included}\"\n")
      endforeach()
    endif()
    file(WRITE "${root}/${path}" "${text}")
  endforeach()
  file(WRITE "${root}/standing" "# rings\n${standing}\n")
  execute_process(COMMAND "${SCRIPT}" --root "${root}" --standing "${root}/standing" src
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expect_status OR NOT err MATCHES "${expect_err}")
    message(FATAL_ERROR "${name}: status ${status}, expected ${expect_status} and stderr matching "
                        "'${expect_err}'\n--- stdout\n${out}--- stderr\n${err}")
  endif()
endfunction()

set(layered "src/A.h;src/A.cpp:src/A.h,src/B.h,vendor/Lib.h;src/B.h:src/C.h;src/B.cpp:src/B.h;src/C.h")
# Neither header includes the other: only the sources close the circle.
set(pair "src/A.h;src/A.cpp:src/A.h,src/B.h;src/B.h;src/B.cpp:src/B.h,A.h")
# The headers themselves include each other: no list excuses that.
set(headers "src/A.h:src/B.h;src/B.h:src/A.h")
set(three "src/A.h;src/A.cpp:src/A.h,src/B.h;src/B.h;src/B.cpp:src/C.h;src/C.h:src/A.h")

check_tree(layered "${layered}" "" 0 "^$")
check_tree(pair "${pair}" "" 1
           "ring of 2: src/A src/B\n.*src/A -> src/B   \\(src/A.cpp:3\\)\n.*src/B -> src/A   \\(src/B.cpp:3\\)")
check_tree(three "${three}" "" 1 "ring of 3: src/A src/B src/C\n")
check_tree(pair-listed "${pair}" "src/B src/A" 0 "^$")
check_tree(stale "${layered}" "src/A src/B" 1 "no longer stand as listed.*\n  src/A src/B\n")
check_tree(grown "${three}" "src/A src/B" 1 "ring of 3: src/A src/B src/C\n.*no longer stand as listed")
check_tree(headers "${headers}" "src/A src/B" 1
           "ring\\(s\\) of files that include themselves back:\n  ring of 2: src/A.h src/B.h\n")
check_tree(bad-list "${layered}" "src/A" 2 "standing:2: a ring has two units or more")
