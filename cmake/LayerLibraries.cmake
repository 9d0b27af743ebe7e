# Each layer of the game is a static library that links only the layers below it. Static archives let an
# upward call through whenever nothing pulls the calling object in, so the same objects (compiled once,
# position-independent) also make a shared library of the layer, linked with --no-undefined against the
# shared libraries of the layers below and nothing else: a call into a higher layer has nothing to resolve
# against there and fails that link. Those shared libraries are the target splashway_layer_check.
option(SPLASHWAY_LAYER_CHECK "Link each layer as a shared library against only the layers below" ON)

if(NOT TARGET splashway_layer_check)
  add_custom_target(splashway_layer_check ALL)
endif()

# The .cpp files under each of the given folders (of the source tree), subfolders included.
function(splashway_layer_sources out)
  set(sources)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# splashway_layer(NAME SOURCES file... [BELOW layer...] [PUBLIC_LIBS target...] [PRIVATE_LIBS target...])
# makes the static library NAME and, with the check on, the shared library NAME_check. BELOW names the
# layers right under this one (their own layers below come along); the libraries are outside the game.
function(splashway_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;BELOW;PUBLIC_LIBS;PRIVATE_LIBS")
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "layer ${name} has no sources")
  endif()
  add_library(${name}_objects OBJECT ${arg_SOURCES})
  # Nothing interposes these symbols, so the compiler may inline within a file as it does without PIC.
  set_target_properties(${name}_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${name}_objects PRIVATE -fno-semantic-interposition)
  target_link_libraries(${name}_objects PUBLIC ${arg_BELOW} ${arg_PUBLIC_LIBS} PRIVATE ${arg_PRIVATE_LIBS})

  add_library(${name} STATIC $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name} PUBLIC ${arg_BELOW} ${arg_PUBLIC_LIBS} PRIVATE ${arg_PRIVATE_LIBS})

  if(NOT SPLASHWAY_LAYER_CHECK)
    return()
  endif()
  set(below_checks)
  foreach(layer ${arg_BELOW})
    list(APPEND below_checks ${layer}_check)
  endforeach()
  add_library(${name}_check SHARED $<TARGET_OBJECTS:${name}_objects>)
  # Public, so that every layer further down is on the command line too: --no-undefined does not look
  # through a library's own dependencies. Debug sections are left out: nothing runs these libraries.
  target_link_libraries(${name}_check PUBLIC ${below_checks} ${arg_PUBLIC_LIBS} PRIVATE ${arg_PRIVATE_LIBS})
  target_link_options(${name}_check PRIVATE -Wl,--no-undefined -Wl,--strip-debug)
  set_target_properties(${name}_check PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer-check)
  add_dependencies(splashway_layer_check ${name}_check)
  set_target_properties(${name}_check PROPERTIES SPLASHWAY_BELOW_CHECKS "${below_checks}"
                        SPLASHWAY_LIBS "${arg_PUBLIC_LIBS};${arg_PRIVATE_LIBS}")
endfunction()

# splashway_layer_parts(NAME PART...) holds the folders of one layer to their own order as well, lowest
# first: each part (a folder, or folders of one rank as "a|b") links, from the layer's objects, against the
# parts before it and the layers below only.
function(splashway_layer_parts name)
  if(NOT SPLASHWAY_LAYER_CHECK)
    return()
  endif()
  get_target_property(below ${name}_check SPLASHWAY_BELOW_CHECKS)
  get_target_property(libs ${name}_check SPLASHWAY_LIBS)
  foreach(part ${ARGN})
    string(REGEX REPLACE "[/|]" "_" part_name "${part}")
    set(check splashway_${part_name}_check)
    add_library(${check} SHARED "$<FILTER:$<TARGET_OBJECTS:${name}_objects>,INCLUDE,/(${part})/[^/]*\\.o$>")
    target_link_libraries(${check} PRIVATE ${below} ${libs})
    target_link_options(${check} PRIVATE -Wl,--no-undefined -Wl,--strip-debug)
    set_target_properties(${check} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer-check)
    add_dependencies(splashway_layer_check ${check})
    set(below ${below} ${check})
  endforeach()
endfunction()
