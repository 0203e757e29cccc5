# What `cmake --install` puts where (GNUInstallDirs paths under the prefix;
# DESTDIR works as usual), and the .deb CPack makes of it (scripts/package).
set(STOREYS_APP_ID org.storeys.Storeys)

# The data, found by AssetsLocator at <prefix>/share/storeys.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/storeys)

# The desktop entry, its icons (drawn by tools/assetgen) and the AppStream metainfo.
install(FILES ${CMAKE_SOURCE_DIR}/dist/${STOREYS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/sprites/icon/storeys_${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${STOREYS_APP_ID}.png)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/dist/${STOREYS_APP_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/dist/${STOREYS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${STOREYS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The .deb: its dependencies are the packages of the shared libraries the
# program links (dpkg-shlibdeps reads them off the binary). The package's
# prefix is the configured one, so the data path compiled into the program
# is where the package puts the data.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME storeys)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Top-down action game: clear a building floor by floor")
set(CPACK_PACKAGE_CONTACT "The Storeys developers <storeys@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
