# macOS: an application bundle with the icon in its resources, and an install step that copies
# the Qt frameworks and plugins into the bundle.
include(${CMAKE_CURRENT_LIST_DIR}/../icon_pack/icon_pack.cmake)

set(icns_file ${CMAKE_CURRENT_BINARY_DIR}/vorl.icns)
list(FILTER VORL_ICON_PNGS EXCLUDE REGEX "-48\\.png$")
vorl_pack_icon(${icns_file} icns ${VORL_ICON_PNGS})

target_sources(vorl PRIVATE ${icns_file})
set_source_files_properties(${icns_file} TARGET_DIRECTORY vorl PROPERTIES
  GENERATED TRUE
  MACOSX_PACKAGE_LOCATION Resources)
add_dependencies(vorl vorl_icon_file)
set_target_properties(vorl PROPERTIES
  MACOSX_BUNDLE TRUE
  MACOSX_BUNDLE_BUNDLE_NAME Vorl
  MACOSX_BUNDLE_GUI_IDENTIFIER ${VORL_APP_ID}
  MACOSX_BUNDLE_ICON_FILE vorl.icns
  MACOSX_BUNDLE_BUNDLE_VERSION ${PROJECT_VERSION}
  MACOSX_BUNDLE_SHORT_VERSION_STRING ${PROJECT_VERSION})

qt_generate_deploy_app_script(TARGET vorl FILENAME_VARIABLE deploy_script)
install(SCRIPT ${deploy_script})
