# kelp_layer_includes(target folder...): the include root that target and its users compile
# with: a folder of the build tree holding links to the named source folders only. A source
# of target that includes a header of any other folder then fails to compile, so the order
# app -> show -> music -> platform is kept by the build, not by review.
function(kelp_layer_includes target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
