# Packages made by CPack: a Debian package on Linux, whose library dependencies dpkg-shlibdeps
# computes from the installed program; an archive or disk image elsewhere.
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
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The window's faces are loaded by name, which no library dependency brings along; without
  # them fontconfig substitutes wider ones and captions get clipped.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
  # The alert sound's library is loaded only when a failure needs it, so no library
  # dependency names it; without these the toolkit's beep stands in.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra0, libcanberra-pulse, sound-theme-freedesktop")
endif()

include(CPack)
