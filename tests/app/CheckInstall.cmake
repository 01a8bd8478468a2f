# Installs a build into a scratch prefix and checks what a package of it would hold: the game, the
# content data it reads (and it finds them there), a desktop entry naming the installed program
# and an installed icon, and no source file.
#   cmake -DBUILD_DIR=<build tree> -DPREFIX=<scratch folder> -P CheckInstall.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

set(problems "")
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
foreach(file IN LISTS installed)
  if(file MATCHES "(\\.(c|cc|cpp|cxx|h|hh|hpp|hxx|inl|ipp|cmake)|CMakeLists\\.txt)$")
    string(APPEND problems "a source file is installed: ${file}\n")
  endif()
endforeach()

set(content "${PREFIX}/share/ragdoll-duel/content")
file(GLOB levels "${content}/levels/*.json")
if(NOT levels)
  string(APPEND problems "no level file is installed in ${content}/levels\n")
endif()

# The game draws its icons from content/icons at run time.
foreach(icon replay vibration-on vibration-off hand warning crown)
  if(NOT EXISTS "${content}/icons/${icon}.svg")
    string(APPEND problems "the game's icon ${content}/icons/${icon}.svg is not installed\n")
  endif()
endforeach()

set(entry "${PREFIX}/share/applications/ragdoll-duel.desktop")
if(NOT EXISTS "${entry}")
  string(APPEND problems "no desktop entry at ${entry}\n")
else()
  file(STRINGS "${entry}" exec REGEX "^Exec=")
  string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" exec "${exec}")
  if(NOT exec OR NOT EXISTS "${PREFIX}/bin/${exec}")
    string(APPEND problems "the desktop entry runs '${exec}', which is not installed in bin/\n")
  endif()
  file(STRINGS "${entry}" icon REGEX "^Icon=")
  string(REGEX REPLACE "^Icon=" "" icon "${icon}")
  # A themed icon is named without a path or an extension and found in the icon theme's folders.
  file(GLOB icons "${PREFIX}/share/icons/hicolor/*/apps/${icon}.svg" "${PREFIX}/share/icons/hicolor/*/apps/${icon}.png")
  if(NOT icon OR icon MATCHES "[/.]" OR NOT icons)
    string(APPEND problems "the desktop entry's icon '${icon}' is not an icon installed in share/icons/hicolor\n")
  endif()
endif()

# The installed game reads its content from the installed tree, not from the source tree.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=RAGDOLL_DUEL_CONTENT_DIR "${PREFIX}/bin/ragdoll-duel" --list-levels
                RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT listing MATCHES "^Levels in ${content}/levels:\n")
  string(APPEND problems "the installed game does not list the installed levels (status ${status}):\n${listing}${errors}\n")
endif()

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
