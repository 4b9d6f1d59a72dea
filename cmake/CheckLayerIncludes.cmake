# cmake -DSOURCE_DIR=... -P CheckLayerIncludes.cmake: fails when a source of app/, show/, music/
# or platform/ includes a header by a path that climbs out of its folder ("../app/x.h"). Such a
# path would reach past the include roots that keep each layer to the layers below it.
file(GLOB_RECURSE sources ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/show/*.h
     ${SOURCE_DIR}/show/*.cpp ${SOURCE_DIR}/music/*.h ${SOURCE_DIR}/music/*.cpp
     ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp)
set(climbing "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*\\.\\./")
  foreach(line ${lines})
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    string(APPEND climbing "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(climbing)
  message(FATAL_ERROR "headers included by a path that leaves the folder; name them from the top "
                      "(\"show/x.h\") so the layer's include root decides what it may see:${climbing}")
endif()
