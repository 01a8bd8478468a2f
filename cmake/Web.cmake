# The browser build (emscripten): the game as build/web/ragdoll-duel.{js,wasm,data} beside the page
# app/web/index.html. scripts/web builds the libraries and configures this.

# The game throws and catches (a store that cannot open, a level file that does not parse):
# exception catching is off by default in emscripten.
# The standard library's gaps are filled before any other header is read.
foreach(layer engine framework game content ragdoll-duel)
  target_compile_options(${layer} PRIVATE -fexceptions -Wno-deprecated-experimental-coroutine
                         "SHELL:-include ${CMAKE_SOURCE_DIR}/engine/compat/LibcxxCompat.h")
endforeach()

# Static SDL2_ttf and SDL2_image bring their own dependencies (FreeType) only through the
# private part of their pkg-config files. SDL's -liconv is part of emscripten's libc.
set(web_static_libs ${SDL2_STATIC_LDFLAGS})
list(REMOVE_ITEM web_static_libs -liconv)
target_link_options(ragdoll-duel PRIVATE ${web_static_libs})
get_target_property(web_sdl_libs PkgConfig::SDL2 INTERFACE_LINK_LIBRARIES)
list(REMOVE_ITEM web_sdl_libs iconv -liconv)
set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES "${web_sdl_libs}")

set(web_dir ${CMAKE_BINARY_DIR}/..)
set(web_stage ${CMAKE_BINARY_DIR}/stage)
set_target_properties(ragdoll-duel PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_dir})

# The data file: the content's data files (not the code beside them) and the font, at the path
# the font lookup tries first.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/content
     ${CMAKE_SOURCE_DIR}/content/*.json ${CMAKE_SOURCE_DIR}/content/*.svg)
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(web_stamp ${web_stage}.stamp)
set(stage_commands COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_stage})
set(stage_inputs ${web_font})
foreach(file IN LISTS web_content)
  list(APPEND stage_commands COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/content/${file}
       ${web_stage}/content/${file})
  list(APPEND stage_inputs ${CMAKE_SOURCE_DIR}/content/${file})
endforeach()
add_custom_command(OUTPUT ${web_stamp} ${stage_commands}
                   COMMAND ${CMAKE_COMMAND} -E copy ${web_font} ${web_stage}${web_font}
                   COMMAND ${CMAKE_COMMAND} -E touch ${web_stamp}
                   DEPENDS ${stage_inputs} COMMENT "Staging the web data file")
add_custom_target(web-stage DEPENDS ${web_stamp})
add_dependencies(ragdoll-duel web-stage)
set_property(TARGET ragdoll-duel APPEND PROPERTY LINK_DEPENDS ${web_stamp} ${CMAKE_SOURCE_DIR}/app/web/prelude.js)

# SDL's audio calls these page-side helpers of emscripten, which are only linked when asked for.
# Their names start with '$': a response file keeps the shell off them.
set(web_link_args ${CMAKE_BINARY_DIR}/web-link-args.txt)
file(WRITE ${web_link_args} "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")

target_link_options(ragdoll-duel PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web
  -lidbfs.js
  # FS: the browser test damages the stored data on purpose.
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  @${web_link_args}
  --pre-js ${CMAKE_SOURCE_DIR}/app/web/prelude.js
  --preload-file ${web_stage}@/)

add_custom_target(ragdoll-duel-web ALL
                  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/app/web/index.html ${web_dir}/index.html
                  DEPENDS ragdoll-duel ${CMAKE_SOURCE_DIR}/app/web/index.html)
