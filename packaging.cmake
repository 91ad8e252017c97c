# A Debian package of the program: `cmake --build BUILD --target package` (CPack, DEB).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rapiko-file)
set(CPACK_PACKAGE_VENDOR "Rapiko")
set(CPACK_PACKAGE_CONTACT "Rapiko File developers <dev@rapiko.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tidies the files of one folder")
set(CPACK_PACKAGE_DESCRIPTION
  "Pick a folder, narrow its files by kind and format, find files from a pasted list of names, and copy or move the ticked ones into a new sub-folder without ever overwriting.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the QML modules and the fonts the screens load at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-window, qml6-module-qtqml-workerscript, qml6-module-qtquick-dialogs, qml6-module-qt-labs-folderlistmodel, xdg-utils, desktop-file-utils")
# Registers the scheme's handler with the desktop database on install and removal.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_CURRENT_SOURCE_DIR}/host/debian/postinst;${CMAKE_CURRENT_SOURCE_DIR}/host/debian/postrm")
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_COMPONENTS_ALL app)
include(CPack)
