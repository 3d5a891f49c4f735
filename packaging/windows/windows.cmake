# Windows: a GUI-subsystem program carrying the icon and version record as resources, and an
# install step that copies the Qt libraries and plugins next to it.
include(${CMAKE_CURRENT_LIST_DIR}/../icon_pack/icon_pack.cmake)

set(VORL_ICO_FILE ${CMAKE_CURRENT_BINARY_DIR}/vorl.ico)
vorl_pack_icon(${VORL_ICO_FILE} ico ${VORL_ICON_PNGS})

set(rc_file ${CMAKE_CURRENT_BINARY_DIR}/vorl.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vorl.rc.in ${rc_file} @ONLY)
target_sources(vorl PRIVATE ${rc_file})
set_source_files_properties(${rc_file} TARGET_DIRECTORY vorl PROPERTIES OBJECT_DEPENDS ${VORL_ICO_FILE})
add_dependencies(vorl vorl_icon_file)
set_target_properties(vorl PROPERTIES WIN32_EXECUTABLE ON)

qt_generate_deploy_app_script(TARGET vorl FILENAME_VARIABLE deploy_script)
install(SCRIPT ${deploy_script})
