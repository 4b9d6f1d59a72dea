# What `cmake --install` puts where (GNUInstallDirs): the show and xmrender, their manual
# pages, the desktop entry with the icon at the usual sizes (made by tools/icon_png), and the
# package documents. The manual pages and the changelog are compressed as Debian wants them.
include(GNUInstallDirs)

install(TARGETS kelpfinder xmrender RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(release_texts ${CMAKE_SOURCE_DIR}/tools/release)
set(packed_docs)
foreach(page kelpfinder.6 xmrender.1)
  configure_file(${CMAKE_SOURCE_DIR}/docs/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  string(REGEX MATCH "[0-9]+$" section ${page})
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  list(APPEND packed_docs ${CMAKE_BINARY_DIR}/man/${page})
endforeach()
configure_file(${release_texts}/changelog ${CMAKE_BINARY_DIR}/man/changelog COPYONLY)
list(APPEND packed_docs ${CMAKE_BINARY_DIR}/man/changelog)
set(packed)
foreach(doc ${packed_docs})
  add_custom_command(OUTPUT ${doc}.gz
    COMMAND gzip -9 -n -k -f ${doc}
    DEPENDS ${doc}
    COMMENT "Compressing ${doc}")
  list(APPEND packed ${doc}.gz)
endforeach()
add_custom_target(packed_docs ALL DEPENDS ${packed})

install(FILES ${CMAKE_BINARY_DIR}/man/changelog.gz ${release_texts}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${release_texts}/kelpfinder.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${KELP_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/kelpfinder.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

if(KELP_BUILD_TESTS)
  add_test(NAME release_texts COMMAND bash ${CMAKE_SOURCE_DIR}/tests/release/check_release_texts.sh
    ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION} $<TARGET_FILE:kelpfinder> $<TARGET_FILE:xmrender>)
  set_tests_properties(release_texts PROPERTIES LABELS release)
endif()
