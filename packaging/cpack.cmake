# Packages made by CPack for Windows and macOS. Linux's Debian package comes from debian/, built
# with debhelper (tools/dev.sh package), which hardens, compresses and makes it reproducible as
# Debian's own packages are.
set(CPACK_PACKAGE_NAME vorl)
set(CPACK_PACKAGE_VENDOR "Vorl maintainers")
set(CPACK_PACKAGE_CONTACT "Vorl maintainers <maintainers@vorl.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the casino monster matches of a Dragon Warrior 4 ROM image")
set(CPACK_PACKAGE_DESCRIPTION [[
Vorl shows one casino match of a modified Dragon Warrior 4 ROM image (iNES)
at a time: its four monsters and their odds. Save writes the match back into
the file in place. vorl-tables shows, exports and imports both match tables
as CSV or JSON, for spreadsheets, version control and build scripts.]])
set(CPACK_PACKAGE_INSTALL_DIRECTORY Vorl)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # A ZIP to unpack anywhere, and an installer by our own template for CPack's NSIS generator
  # (packaging/windows/NSIS.template.in): CPack's own asks for administrator rights and
  # installs into Program Files only.
  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows/cpack_generator.cmake)
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
  set(CPACK_NSIS_MUI_ICON ${VORL_ICO_FILE})
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows/stage_dates.cmake)
elseif(APPLE)
  set(CPACK_GENERATOR DragNDrop)
endif()

if(CPACK_GENERATOR)
  include(CPack)
endif()
