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
  set(CPACK_GENERATOR ZIP)
elseif(APPLE)
  set(CPACK_GENERATOR DragNDrop)
endif()

if(CPACK_GENERATOR)
  include(CPack)
endif()
