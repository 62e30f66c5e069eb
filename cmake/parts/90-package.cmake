# The Debian package of the release build (cmake/package.cmake), made, checked,
# installed into a fresh root, run and removed.
if(NOT ZORVA_SANITIZE)
  add_test(NAME package_end_to_end
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/PackageEndToEnd.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION}
      $<TARGET_FILE:host-window-helper>)
  set_tests_properties(package_end_to_end PROPERTIES
    LABELS "display;e2e"
    TIMEOUT 600)
endif()
