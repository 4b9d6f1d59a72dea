# The Windows build's own pieces: zlib and libpng compiled from the distribution's source
# packages (tools/bootstrap-windows.sh unpacks them; no mingw build of them is packaged),
# and the link settings of a stand-alone GUI executable.
set(KELP_WINDOWS_DEPS ${CMAKE_SOURCE_DIR}/build/windows-deps CACHE PATH
    "Folder with the unpacked zlib and libpng sources")
file(GLOB zlib_dir LIST_DIRECTORIES true ${KELP_WINDOWS_DEPS}/zlib-*)
file(GLOB png_dir LIST_DIRECTORIES true ${KELP_WINDOWS_DEPS}/libpng1.6-*)
list(FILTER zlib_dir INCLUDE REGEX "/zlib-[^/]*$")
list(FILTER png_dir INCLUDE REGEX "/libpng1\\.6-[^/]*$")
if(NOT zlib_dir OR NOT png_dir OR NOT IS_DIRECTORY "${zlib_dir}" OR NOT IS_DIRECTORY "${png_dir}")
  message(FATAL_ERROR "zlib and libpng sources not found in ${KELP_WINDOWS_DEPS}: run tools/bootstrap-windows.sh")
endif()

add_library(kelp_zlib STATIC
  ${zlib_dir}/adler32.c ${zlib_dir}/compress.c ${zlib_dir}/crc32.c ${zlib_dir}/deflate.c
  ${zlib_dir}/gzclose.c ${zlib_dir}/gzlib.c ${zlib_dir}/gzread.c ${zlib_dir}/gzwrite.c
  ${zlib_dir}/infback.c ${zlib_dir}/inffast.c ${zlib_dir}/inflate.c ${zlib_dir}/inftrees.c
  ${zlib_dir}/trees.c ${zlib_dir}/uncompr.c ${zlib_dir}/zutil.c)
target_include_directories(kelp_zlib SYSTEM PUBLIC ${zlib_dir})
target_compile_options(kelp_zlib PRIVATE -w)

# libpng's build-time configuration header, in its stock form.
configure_file(${png_dir}/scripts/pnglibconf.h.prebuilt ${CMAKE_BINARY_DIR}/png/pnglibconf.h COPYONLY)
add_library(kelp_png STATIC
  ${png_dir}/png.c ${png_dir}/pngerror.c ${png_dir}/pngget.c ${png_dir}/pngmem.c
  ${png_dir}/pngpread.c ${png_dir}/pngread.c ${png_dir}/pngrio.c ${png_dir}/pngrtran.c
  ${png_dir}/pngrutil.c ${png_dir}/pngset.c ${png_dir}/pngtrans.c ${png_dir}/pngwio.c
  ${png_dir}/pngwrite.c ${png_dir}/pngwtran.c ${png_dir}/pngwutil.c)
target_include_directories(kelp_png SYSTEM PUBLIC ${png_dir} ${CMAKE_BINARY_DIR}/png)
target_compile_definitions(kelp_png PRIVATE PNG_ARM_NEON_OPT=0 PNG_INTEL_SSE_OPT=0)
target_compile_options(kelp_png PRIVATE -w)
target_link_libraries(kelp_png PUBLIC kelp_zlib)
add_library(PNG::PNG ALIAS kelp_png)

# windows.h without its min/max macros and rarely used parts; access() that accepts X_OK.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX __USE_MINGW_ACCESS)
# Stand-alone: the C and C++ runtimes and winpthreads linked in, so only system DLLs remain.
add_link_options(-static -static-libgcc -static-libstdc++)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_link_options(-Wl,--large-address-aware)
endif()
set(KELP_SYSTEM_LIBRARIES opengl32 glu32 winmm gdi32 user32 kernel32)
enable_language(RC)
# The resource compiler does not report the files a script pulls in: list them, so a changed
# asset rebuilds the executable.
set_source_files_properties(${CMAKE_SOURCE_DIR}/platform/win32/kelpfinder.rc PROPERTIES OBJECT_DEPENDS
  "${CMAKE_SOURCE_DIR}/assets/atlas.bmp;${CMAKE_SOURCE_DIR}/assets/glow.bmp;${CMAKE_SOURCE_DIR}/assets/song.xm;${CMAKE_SOURCE_DIR}/assets/icon.ico")

# kelp_windows_checks(): the Win32 backend's own checks, run under wine in CI.
function(kelp_windows_checks)
  add_executable(win32_platform_check tests/win32/win32_platform_check.cpp platform/win32/kelpfinder.rc)
  target_include_directories(win32_platform_check PRIVATE ${CMAKE_SOURCE_DIR}/assets)
  target_link_libraries(win32_platform_check PRIVATE kelp_app)
  target_compile_options(win32_platform_check PRIVATE ${KELP_WARNINGS})
endfunction()

# GL/gl.h pulls in all of windows.h unless these are set; the show's names (FrameRect, ...)
# would meet the Win32 ones. Only platform/win32/ includes windows.h.
set(KELP_GL_WITHOUT_WINDOWS_H "WINGDIAPI=__declspec(dllimport)" "APIENTRY=__stdcall" "CALLBACK=__stdcall")
add_link_options($<$<CONFIG:Release>:-s>) # no symbol table in the shipped executable
