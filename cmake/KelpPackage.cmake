# The Debian package kelpfinder (cpack -G DEB): what `cmake --install` puts under /usr for the
# component kelpfinder, stripped, with the shared-library dependencies read from the binaries
# by dpkg-shlibdeps. The programs link the player statically (they use its C++ interface
# inside), so the package needs no libkelpplay1; tools/release/library_packages.sh makes the
# player's two packages.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL kelpfinder)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelpfinder)
set(CPACK_PACKAGE_VENDOR Kelpfinder)
set(CPACK_PACKAGE_CONTACT "Kelpfinder <release@kelpfinder.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time audiovisual show with its own tracker player")
set(CPACK_PACKAGE_DESCRIPTION "Corsairs of Grey Harbor, a demo by Kelpfinder: glowing sprite sculptures, a
globe, lattices, a particle tunnel and 3D logo text switch scene by scene in
step with a tracker song, under a mock home-computer boot screen. The song and
the module player that plays it are inside the program. kelpfinder can also
render the show offline to a video or to PNG frames and a WAV file.
.
xmrender renders any XM module into a WAV file with the same player.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# misc, not games: Debian keeps the games section for programs in /usr/games, and the show
# installs into the standard bin/ with xmrender.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL loads EGL at run time for the capture's offscreen drawing: dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libegl1)
# Captures to video go through ffmpeg; the show and PNG captures run without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ffmpeg)
include(CPack)
