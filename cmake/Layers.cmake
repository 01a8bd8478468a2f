# Shared compile settings and the one-library-per-layer rule.

function(rd_apply_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(RD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(RD_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# rd_add_layer(name): a static library of every .cpp below <name>/, with the source root as its
# include root, so code includes "engine/core/GameObject.h".
function(rd_add_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  # Browser*.cpp talk to the page through emscripten: only the browser build has them.
  if(NOT EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "/Browser[^/]*\\.cpp$")
  endif()
  if(NOT sources)
    # A layer with no code yet still has to be a linkable library.
    set(sources ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} STATIC ${sources})
  rd_apply_options(${name})
  # The standard and JSON headers are parsed once per layer instead of once per file.
  target_precompile_headers(${name} PRIVATE <string> <vector> <memory> <functional> <algorithm>
                            <unordered_map> <map> <optional> <nlohmann/json.hpp>)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(RD_SANITIZE)
    target_link_options(${name} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()
