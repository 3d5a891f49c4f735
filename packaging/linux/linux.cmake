# Freedesktop integration: desktop entry, AppStream metainfo, hicolor icons, the licence; and the
# manual pages of both programs. The Debian package is made by debian/ with debhelper.
configure_file(${CMAKE_CURRENT_LIST_DIR}/vorl.desktop.in
  ${CMAKE_CURRENT_BINARY_DIR}/${VORL_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vorl.metainfo.xml.in
  ${CMAKE_CURRENT_BINARY_DIR}/${VORL_APP_ID}.metainfo.xml @ONLY)

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${VORL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${VORL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS VORL_ICON_SIZES)
  install(FILES ${VORL_ICON_DIR}/vorl-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${VORL_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vorl
  RENAME copyright)

# vorl(1) is written by hand: the editor's --help is a usage line and its options, which
# help2man makes no synopsis of.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/vorl.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(VORL_TABLES)
  include(${CMAKE_CURRENT_LIST_DIR}/tables_man_page.cmake)
endif()
