# What `cmake --install` puts where for programs that build against the player, in two
# components that are the two Debian packages of tools/release/library_packages.sh:
#   libkelpplay1     libkelpplay.so.1 and its documents
#   libkelpplay-dev  kelpplay.h, libkelpplay.a, the libkelpplay.so link, kelpplay.pc, the CMake
#                    package (find_package(kelpplay CONFIG)), the examples and the API page
# Each package's documents go to share/doc/PACKAGE, as Debian wants them for every package.
set(release_texts ${PROJECT_SOURCE_DIR}/tools/release)

# The changelog compressed, as Debian wants it, for every package's documents
# (the show's too).
set(KELP_PACKED_CHANGELOG ${PROJECT_BINARY_DIR}/doc/changelog.gz)
configure_file(${release_texts}/changelog ${PROJECT_BINARY_DIR}/doc/changelog COPYONLY)
add_custom_command(OUTPUT ${KELP_PACKED_CHANGELOG}
  COMMAND gzip -9 -n -k -f ${PROJECT_BINARY_DIR}/doc/changelog
  DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog
  COMMENT "Compressing the changelog")
add_custom_target(kelp_packed_changelog ALL DEPENDS ${KELP_PACKED_CHANGELOG})

if(NOT TARGET kelpplay)
  return() # the shared library is built on Linux only
endif()

set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kelpplay)
# The library's documents install with it, so building it builds them.
add_dependencies(kelpplay kelp_packed_changelog)

install(TARGETS kelpplay kelpplay_static EXPORT kelpplayTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libkelpplay1 NAMELINK_COMPONENT libkelpplay-dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libkelpplay-dev)
install(FILES ${PROJECT_SOURCE_DIR}/music/include/kelpplay.h ${PROJECT_SOURCE_DIR}/music/include/kelpplay.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT libkelpplay-dev)

install(EXPORT kelpplayTargets NAMESPACE kelpplay:: DESTINATION ${cmake_dir} COMPONENT libkelpplay-dev)
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kelpplay/kelpplayConfigVersion.cmake
  VERSION ${KELPPLAY_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/kelpplayConfig.cmake
  ${PROJECT_BINARY_DIR}/kelpplay/kelpplayConfigVersion.cmake
  DESTINATION ${cmake_dir} COMPONENT libkelpplay-dev)

# kelpplay.pc names the prefix it is installed under, which is known only when installing
# (cmake --install --prefix, a package's /usr): filled in twice, the prefix last.
set(KELPPLAY_PC_PREFIX @CMAKE_INSTALL_PREFIX@)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kelpplay.pc.in ${PROJECT_BINARY_DIR}/kelpplay/kelpplay.pc.in @ONLY)
install(CODE "configure_file(\"${PROJECT_BINARY_DIR}/kelpplay/kelpplay.pc.in\"
                             \"${PROJECT_BINARY_DIR}/kelpplay/installed/kelpplay.pc\" @ONLY)"
  COMPONENT libkelpplay-dev)
install(FILES ${PROJECT_BINARY_DIR}/kelpplay/installed/kelpplay.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT libkelpplay-dev)

foreach(component libkelpplay1 libkelpplay-dev)
  install(FILES ${KELP_PACKED_CHANGELOG} ${release_texts}/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${component} COMPONENT ${component})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/docs/PLAYER-API.md
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libkelpplay-dev COMPONENT libkelpplay-dev)
install(FILES ${PROJECT_SOURCE_DIR}/examples/README.md ${PROJECT_SOURCE_DIR}/examples/CMakeLists.txt
  ${PROJECT_SOURCE_DIR}/examples/play_sdl.c ${PROJECT_SOURCE_DIR}/examples/render_wav.c
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libkelpplay-dev/examples COMPONENT libkelpplay-dev)
