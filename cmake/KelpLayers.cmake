# kelp_layer_includes(target folder...): the include root that target and its users compile
# with: a folder of the build tree holding links to the named source folders only. A source
# of target that includes a header of any other folder then fails to compile, so the order
# app -> show -> music -> platform is kept by the build, not by review.
function(kelp_layer_includes target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
  add_dependencies(${target} kelp_layer_check)
endfunction()

# Every build first checks that no source climbs out of its folder to include a header, the one
# way around the include roots.
add_custom_target(kelp_layer_check
                  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P
                          ${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake
                  VERBATIM)
