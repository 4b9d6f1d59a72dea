# The browser build, cross-compiled with emscripten (make web): WebAssembly and WebGL 1 through
# the web backend (platform/web/), no SDL, no threads, no capture. The link writes only the
# .js and the .wasm; the page (platform/web/index.html) is copied beside them.
set(KELP_WEB_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Folder of the page: index.html, kelpfinder.js and .wasm")

# The embedding tool runs on the build machine, so it is built for it, in a build of its own.
include(ExternalProject)
set(host_tools ${CMAKE_BINARY_DIR}/host-tools)
ExternalProject_Add(host_embed_assets
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/embed
  BINARY_DIR ${host_tools}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${host_tools}/embed_assets)
add_executable(embed_assets IMPORTED)
set_target_properties(embed_assets PROPERTIES IMPORTED_LOCATION ${host_tools}/embed_assets)
add_dependencies(embed_assets host_embed_assets)

# Platform: the web backend over the common parts that need no threads of their own.
kelp_glob(WEB_SOURCES platform/web/*.cpp)
list(REMOVE_ITEM WEB_SOURCES ${CMAKE_SOURCE_DIR}/platform/web/web_entry.cpp)
set(COMMON_SOURCES bitmap_header.cpp capture_device.cpp message_box.cpp null_clock_device.cpp
                   resources.cpp threads.cpp virtual_clock.cpp wave_device.cpp posix/posix_memory.cpp)
list(TRANSFORM COMMON_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/platform/)
kelp_library(kelp_platform ${WEB_SOURCES} ${COMMON_SOURCES} ${CMAKE_BINARY_DIR}/generated/embedded_assets.cpp)
kelp_layer_includes(kelp_platform platform)
kelp_embed_assets(
  305 ${CMAKE_SOURCE_DIR}/assets/song.xm
  259 ${CMAKE_SOURCE_DIR}/assets/atlas.bmp
  307 ${CMAKE_SOURCE_DIR}/assets/glow.bmp)

kelp_player_library()

kelp_library(kelp_music music/playback.cpp)
kelp_layer_includes(kelp_music music platform)
target_link_libraries(kelp_music PUBLIC kelp_player kelp_platform)

# WebGL has no fixed function: the show draws through the shader path alone.
kelp_glob(SHOW_SOURCES show/*.cpp show/layers/*.cpp)
list(FILTER SHOW_SOURCES EXCLUDE REGEX "/show/render_path_fixed\\.cpp$")
kelp_library(kelp_show ${SHOW_SOURCES})
kelp_layer_includes(kelp_show show music platform)
target_compile_definitions(kelp_show PUBLIC KELP_FIXED_FUNCTION_PATH=0 KELP_SHADER_PATH=1)
target_link_libraries(kelp_show PUBLIC kelp_music kelp_platform)

# The shell without the capture and the command line: the page asks and starts.
set(APP_SOURCES app_state.cpp browser_show.cpp embedded_song.cpp frame_timer.cpp gl_window.cpp
                main_loop.cpp memory.cpp program.cpp resource_stream.cpp virtual_frame.cpp)
list(TRANSFORM APP_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/app/)
kelp_library(kelp_app ${APP_SOURCES})
kelp_layer_includes(kelp_app app show music platform)
target_link_libraries(kelp_app PUBLIC kelp_show)

foreach(target kelp_platform kelp_music kelp_show kelp_app)
  target_compile_options(${target} PRIVATE ${KELP_WARNINGS})
endforeach()

add_executable(kelpfinder platform/web/web_entry.cpp)
target_link_libraries(kelpfinder PRIVATE kelp_app)
target_compile_options(kelpfinder PRIVATE ${KELP_WARNINGS})
set_target_properties(kelpfinder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KELP_WEB_DIR})
target_link_options(kelpfinder PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1)
configure_file(${CMAKE_SOURCE_DIR}/platform/web/index.html ${KELP_WEB_DIR}/index.html COPYONLY)
