# The interface's texts: English in the sources, Indonesian (the default language) and the English plural
# forms in the catalogues here, embedded in App under :/i18n. `cmake --build <dir> --target
# update_translations` brings new texts into the catalogues; locations are left out so that the files change
# only when texts do.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
file(GLOB rapiko_translated_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/shell/*.cpp ${CMAKE_SOURCE_DIR}/shell/*.h ${CMAKE_SOURCE_DIR}/shell/*.qml
  ${CMAKE_SOURCE_DIR}/shell/controls/*.qml ${CMAKE_SOURCE_DIR}/shell/text/*.cpp
  ${CMAKE_SOURCE_DIR}/accounts/*.cpp ${CMAKE_SOURCE_DIR}/accounts/*.h ${CMAKE_SOURCE_DIR}/accounts/*.qml
  ${CMAKE_SOURCE_DIR}/workspace/*.cpp ${CMAKE_SOURCE_DIR}/workspace/*.h ${CMAKE_SOURCE_DIR}/workspace/*.qml
  ${CMAKE_SOURCE_DIR}/sorting/*.cpp
)
qt_add_translations(App
  TS_FILES ${CMAKE_SOURCE_DIR}/i18n/rapiko_id.ts ${CMAKE_SOURCE_DIR}/i18n/rapiko_en.ts
  SOURCES ${rapiko_translated_sources}
  LUPDATE_OPTIONS -locations none -no-obsolete
)
