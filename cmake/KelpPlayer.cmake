# The player (music/ without live playback) and its C interface, for every build: the show's
# static library kelp_player, and on Linux the shared and static libkelpplay that other
# programs build against (cmake/KelpPlayerInstall.cmake installs them).
function(kelp_player_library)
  kelp_glob(PLAYER_SOURCES ${PROJECT_SOURCE_DIR}/music/*.cpp)
  list(FILTER PLAYER_SOURCES EXCLUDE REGEX "/music/playback\\.cpp$")
  # Compiled once, position-independent and with only the C interface visible, for all three.
  add_library(kelp_player_objects OBJECT ${PLAYER_SOURCES})
  set_target_properties(kelp_player_objects PROPERTIES POSITION_INDEPENDENT_CODE ON
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_definitions(kelp_player_objects PRIVATE KELPPLAY_BUILDING
                             KELPPLAY_VERSION_STRING="${PROJECT_VERSION}")
  target_compile_options(kelp_player_objects PRIVATE ${KELP_WARNINGS})
  target_include_directories(kelp_player_objects PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/music/include>)
  kelp_layer_includes(kelp_player_objects music)

  kelp_library(kelp_player $<TARGET_OBJECTS:kelp_player_objects>)
  target_link_libraries(kelp_player PUBLIC $<BUILD_INTERFACE:kelp_player_objects>)
endfunction()
