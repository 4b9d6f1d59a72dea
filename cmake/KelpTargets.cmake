# kelp_glob(VAR pattern...): sources matching the patterns, re-globbed at build time.
function(kelp_glob var)
  file(GLOB result CONFIGURE_DEPENDS ${ARGN})
  set(${var} ${result} PARENT_SCOPE)
endfunction()

# kelp_library(name sources...): a static library of the program's own code.
function(kelp_library name)
  add_library(${name} STATIC ${ARGN})
endfunction()

# kelp_embed_assets(id file id file ...): generates embedded_assets.cpp with the files'
# bytes, regenerated when a file changes.
function(kelp_embed_assets)
  set(files)
  list(LENGTH ARGN count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 1 ${last} 2)
    list(GET ARGN ${i} file)
    list(APPEND files ${file})
  endforeach()
  set(out ${PROJECT_BINARY_DIR}/generated/embedded_assets.cpp)
  # The embedding tool writes into this folder; a fresh build tree does not have it yet.
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/generated)
  add_custom_command(OUTPUT ${out}
    COMMAND embed_assets ${out} ${ARGN}
    DEPENDS embed_assets ${files}
    COMMENT "Embedding assets")
endfunction()
