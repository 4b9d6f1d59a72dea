# What `cmake --install` puts where (GNUInstallDirs) for the component kelpfinder, the Debian
# package of the same name: the show and xmrender, their manual pages, the desktop entry with
# the icon at the usual sizes (made by tools/icon_png), and the package documents. The manual
# pages and the changelog are compressed as Debian wants them. The player's libraries are
# cmake/KelpPlayerInstall.cmake's.
install(TARGETS kelpfinder xmrender RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT kelpfinder)

set(release_texts ${PROJECT_SOURCE_DIR}/tools/release)
set(packed)
foreach(page kelpfinder.6 xmrender.1)
  set(text ${PROJECT_BINARY_DIR}/man/${page})
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.in ${text} @ONLY)
  string(REGEX MATCH "[0-9]+$" section ${page})
  install(FILES ${text}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT kelpfinder)
  add_custom_command(OUTPUT ${text}.gz
    COMMAND gzip -9 -n -k -f ${text}
    DEPENDS ${text}
    COMMENT "Compressing ${text}")
  list(APPEND packed ${text}.gz)
endforeach()
add_custom_target(packed_docs ALL DEPENDS ${packed})

install(FILES ${KELP_PACKED_CHANGELOG} ${release_texts}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT kelpfinder)
install(FILES ${release_texts}/kelpfinder.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT kelpfinder)
foreach(size ${KELP_ICON_SIZES})
  install(FILES ${PROJECT_BINARY_DIR}/icons/${size}x${size}/apps/kelpfinder.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT kelpfinder)
endforeach()

if(KELP_BUILD_TESTS)
  add_test(NAME release_texts COMMAND bash ${PROJECT_SOURCE_DIR}/tests/release/check_release_texts.sh
    ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION} $<TARGET_FILE:kelpfinder> $<TARGET_FILE:xmrender>)
  set_tests_properties(release_texts PROPERTIES LABELS release)
endif()
