# What is installed: the program in bin/, its data in share/zorva-chess/ (which
# the program finds from bin/../share/zorva-chess), and XScreenSaver's description.
install(TARGETS zorva-chess RUNTIME DESTINATION bin)
install(DIRECTORY ${ZORVA_BIN_DIR}/Models ${ZORVA_BIN_DIR}/Textures ${ZORVA_BIN_DIR}/Chess
  DESTINATION share/zorva-chess)
set(ZORVA_XSCREENSAVER_CONFIG_DIR share/xscreensaver/config CACHE PATH
  "Where XScreenSaver's settings dialog reads hack descriptions (Debian: /usr/share/xscreensaver/config)")
install(FILES dist/zorva-chess.xml DESTINATION ${ZORVA_XSCREENSAVER_CONFIG_DIR})
