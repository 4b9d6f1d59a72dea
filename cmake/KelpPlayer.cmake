# The player (music/ without live playback) and its C interface, for every build: the show's
# static library kelp_player, and on Linux the shared and static libkelpplay that other
# programs build against (cmake/KelpPlayerInstall.cmake installs them).

# The library's own version, read from its header so that the SONAME, kp_version_string and
# KP_VERSION cannot disagree.
file(STRINGS ${PROJECT_SOURCE_DIR}/music/include/kelpplay.h KELPPLAY_VERSION_LINES
     REGEX "^#define KP_VERSION_(MAJOR|MINOR|PATCH) [0-9]+$")
foreach(part MAJOR MINOR PATCH)
  string(REGEX REPLACE ".*#define KP_VERSION_${part} ([0-9]+).*" "\\1" KELPPLAY_VERSION_${part}
                       "${KELPPLAY_VERSION_LINES}")
endforeach()
set(KELPPLAY_VERSION ${KELPPLAY_VERSION_MAJOR}.${KELPPLAY_VERSION_MINOR}.${KELPPLAY_VERSION_PATCH})

function(kelp_player_library)
  kelp_glob(PLAYER_SOURCES ${PROJECT_SOURCE_DIR}/music/*.cpp)
  list(FILTER PLAYER_SOURCES EXCLUDE REGEX "/music/playback\\.cpp$")
  # Compiled once, position-independent and with only the C interface visible, for all three.
  add_library(kelp_player_objects OBJECT ${PLAYER_SOURCES})
  set_target_properties(kelp_player_objects PROPERTIES POSITION_INDEPENDENT_CODE ON
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_definitions(kelp_player_objects PRIVATE KELPPLAY_BUILDING
                             KELPPLAY_VERSION_STRING="${KELPPLAY_VERSION}")
  target_compile_options(kelp_player_objects PRIVATE ${KELP_WARNINGS})
  target_include_directories(kelp_player_objects PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/music/include>)
  kelp_layer_includes(kelp_player_objects music)

  kelp_library(kelp_player $<TARGET_OBJECTS:kelp_player_objects>)
  target_link_libraries(kelp_player PUBLIC $<BUILD_INTERFACE:kelp_player_objects>)

  # Not from a fuzzing build's objects: they call into the fuzzer's runtime, which only the
  # fuzz target links.
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT KELP_FUZZ)
    kelp_public_player_libraries()
  endif()
endfunction()

# libkelpplay.so.1 and libkelpplay.a, from the same objects. Users see the C interface alone:
# kelpplay.h, and the C++ runtime the static library needs. Within a build that embeds this tree
# they are kelpplay::kelpplay and kelpplay::kelpplay_static, as an installed package names them.
function(kelp_public_player_libraries)
  set(header_dir ${PROJECT_SOURCE_DIR}/music/include)
  add_library(kelpplay SHARED $<TARGET_OBJECTS:kelp_player_objects>)
  add_library(kelpplay_static STATIC $<TARGET_OBJECTS:kelp_player_objects>)
  set_target_properties(kelpplay PROPERTIES VERSION ${KELPPLAY_VERSION} SOVERSION ${KELPPLAY_VERSION_MAJOR}
                        LINKER_LANGUAGE CXX)
  set_target_properties(kelpplay_static PROPERTIES OUTPUT_NAME kelpplay EXPORT_NAME kelpplay_static)
  foreach(library kelpplay kelpplay_static)
    target_include_directories(${library} INTERFACE $<BUILD_INTERFACE:${header_dir}>
                               $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    add_library(kelpplay::${library} ALIAS ${library})
  endforeach()
  # A C program links the static library with the C compiler, which does not bring these.
  target_link_libraries(kelpplay_static INTERFACE stdc++ m)

  # The C++ runtime's inline functions and templates keep default visibility whatever the
  # compiler is told; the version script keeps them, and all but kp_, out of the symbol table.
  # Symbols are bound at load time, so that the relocations are read-only from then on.
  set(exports ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/kelpplay.map)
  target_link_options(kelpplay PRIVATE -Wl,--version-script=${exports} -Wl,-z,relro,-z,now)
  if(NOT KELP_SANITIZE)
    # Every symbol resolved now, not by the program that loads it; the sanitizers' runtimes
    # are only ever linked into programs.
    target_link_options(kelpplay PRIVATE -Wl,--no-undefined)
  endif()
  set_target_properties(kelpplay PROPERTIES LINK_DEPENDS ${exports})
endfunction()
