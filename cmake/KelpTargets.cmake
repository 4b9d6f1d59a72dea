# kelp_glob(VAR pattern...): sources matching the patterns, re-globbed at build time.
function(kelp_glob var)
  file(GLOB result CONFIGURE_DEPENDS ${ARGN})
  set(${var} ${result} PARENT_SCOPE)
endfunction()

# kelp_library(name sources...): a static library; a folder still empty builds as an
# empty library so that the tree builds at every step.
function(kelp_library name)
  set(sources ${ARGN})
  if(NOT sources)
    set(sources ${CMAKE_BINARY_DIR}/generated/empty.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} STATIC ${sources})
endfunction()

# kelp_embed_assets(id file id file ...): generates embedded_assets.cpp with the files'
# bytes; files that do not exist yet are left out of the table.
function(kelp_embed_assets)
  set(args)
  set(depends)
  list(LENGTH ARGN count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET ARGN ${i} id)
    list(GET ARGN ${j} file)
    list(APPEND args ${id} ${file})
    list(APPEND depends ${file})
  endforeach()
  set(out ${CMAKE_BINARY_DIR}/generated/embedded_assets.cpp)
  # The embedding tool writes into this folder; a fresh build tree does not have it yet.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets)
  set(existing)
  foreach(file ${depends})
    if(EXISTS ${file})
      list(APPEND existing ${file})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND embed_assets ${out} ${args}
    DEPENDS embed_assets ${existing}
    COMMENT "Embedding assets")
endfunction()
