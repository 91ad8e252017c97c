# A Debian package of the program: `cmake --build BUILD --target package` (CPack, DEB). Built Release, it
# passes `lintian --pedantic` (scripts/package-test checks that).
include(GNUInstallDirs)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rapiko-file)
set(CPACK_PACKAGE_VENDOR "Rapiko")
set(CPACK_PACKAGE_CONTACT "Rapiko File developers <rapiko-file@rapiko.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tidies the files of one folder")
# The long description below the summary; CPack indents its lines, which must stay under 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pick a folder, narrow its files by kind and format, find files from a
pasted list of names, and copy or move the ticked ones into a new
sub-folder without ever overwriting a file.
.
Without a hosted account project the program starts its own local
account service, so it works on a machine without network.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# What dpkg-shlibdeps cannot see: the QML modules and the fonts the screens load at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-window, qml6-module-qtqml-workerscript, qml6-module-qtquick-dialogs, qml6-module-qt-labs-folderlistmodel, xdg-utils, desktop-file-utils")
# Registers the scheme's handler with the desktop database on install and removal.
# Wayland sessions, and the desktop's own folder dialog through the portal (the app has its own dialog
# where neither is present).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "qt6-wayland, xdg-desktop-portal, xdg-desktop-portal-gtk | xdg-desktop-portal-backend")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://rapiko.example.org/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_CURRENT_SOURCE_DIR}/host/debian/postinst;${CMAKE_CURRENT_SOURCE_DIR}/host/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_COMPONENTS_ALL app)

# The changelog's newest entry names the version being built.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/host/debian/changelog rapiko_changelog_head LIMIT_COUNT 1)
if(NOT rapiko_changelog_head MATCHES "^rapiko-file \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "host/debian/changelog: the newest entry is not version ${PROJECT_VERSION}")
endif()

# Debian wants the changelog and the manual page compressed, without a time stamp in the gzip header.
find_program(RAPIKO_GZIP gzip REQUIRED)
set(rapiko_doc_out ${CMAKE_BINARY_DIR}/debian-doc)
add_custom_command(OUTPUT ${rapiko_doc_out}/changelog.gz ${rapiko_doc_out}/rapiko_file.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${rapiko_doc_out}
  COMMAND ${RAPIKO_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/host/debian/changelog > ${rapiko_doc_out}/changelog.gz
  COMMAND ${RAPIKO_GZIP} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/host/debian/rapiko_file.1 > ${rapiko_doc_out}/rapiko_file.1.gz
  DEPENDS host/debian/changelog host/debian/rapiko_file.1
  VERBATIM)
add_custom_target(rapiko_package_docs ALL DEPENDS ${rapiko_doc_out}/changelog.gz ${rapiko_doc_out}/rapiko_file.1.gz)
install(FILES ${rapiko_doc_out}/changelog.gz host/debian/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rapiko-file COMPONENT app)
install(FILES ${rapiko_doc_out}/rapiko_file.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT app)
install(FILES host/debian/org.rapiko.file.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT app)
install(FILES host/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME rapiko-file COMPONENT app)

# A stripped build also loses the compiler's notes (.comment, .note), as Debian's own packages do; CMake's
# strip keeps them. Deferred, so that it follows the install rules of every folder.
function(rapiko_strip_notes)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(binary ${CMAKE_INSTALL_BINDIR}/rapiko_file ${CMAKE_INSTALL_LIBDIR}/rapiko-file/libApp.so
          ${CMAKE_INSTALL_LIBEXECDIR}/rapiko-file/rapiko_account_server)
        if(EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${binary}\")
          execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${binary}\" COMMAND_ERROR_IS_FATAL ANY)
        endif()
      endforeach()
    endif()" COMPONENT app)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL rapiko_strip_notes)

include(CPack)
