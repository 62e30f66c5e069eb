# What is installed and packaged: the program in bin/ with a link to it where
# Debian's XScreenSaver keeps its hacks, its data in share/zorva-chess/ (which
# the program finds from bin/../share/zorva-chess), XScreenSaver's description,
# the manual page, the copyright and the changelog. `cpack -G DEB` in the build
# tree makes the Debian package from these.
install(TARGETS zorva-chess RUNTIME DESTINATION bin)
install(DIRECTORY ${ZORVA_BIN_DIR}/Models ${ZORVA_BIN_DIR}/Textures ${ZORVA_BIN_DIR}/Chess
  DESTINATION share/zorva-chess)
set(ZORVA_XSCREENSAVER_CONFIG_DIR share/xscreensaver/config CACHE PATH
  "Where XScreenSaver's settings dialog reads hack descriptions (Debian: /usr/share/xscreensaver/config)")
install(FILES dist/zorva-chess.xml DESTINATION ${ZORVA_XSCREENSAVER_CONFIG_DIR})

# The link resolves to the program, which so finds its data from bin/.
set(dist_dir ${CMAKE_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${dist_dir}/libexec)
file(CREATE_LINK ../../bin/zorva-chess ${dist_dir}/libexec/zorva-chess SYMBOLIC)
install(FILES ${dist_dir}/libexec/zorva-chess DESTINATION libexec/xscreensaver)

# The manual page and the changelog carry the project's version; Debian keeps both gzip'd.
set(gzipped)
foreach(page zorva-chess.6 changelog)
  configure_file(dist/${page}.in ${dist_dir}/${page} @ONLY)
  add_custom_command(OUTPUT ${dist_dir}/${page}.gz
    COMMAND gzip -9nf -k ${dist_dir}/${page}
    DEPENDS ${dist_dir}/${page}
    VERBATIM)
  list(APPEND gzipped ${dist_dir}/${page}.gz)
endforeach()
add_custom_target(zorva_dist ALL DEPENDS ${gzipped})
install(FILES ${dist_dir}/zorva-chess.6.gz DESTINATION share/man/man6)
install(FILES ${dist_dir}/changelog.gz dist/copyright DESTINATION share/doc/zorva-chess)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorva-chess)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zorva <${ZORVA_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D chess screensaver that plays itself")
set(CPACK_PACKAGE_DESCRIPTION "The computer plays chess against itself, game after game, on a
textured board lit by a light that circles it, with shadows and animated
pieces. It runs as an XScreenSaver hack or fullscreen by hand.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZORVA_CONTACT_WEB})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
include(CPack)
