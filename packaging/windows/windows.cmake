# Windows: a GUI-subsystem program carrying the icon and version record as resources, and an
# install step that puts what it loads next to it: the Qt libraries, the plugins it uses, the
# compiler's runtime, and the licences of all of these and of the libraries compiled into
# vorl-tables, so the folder (or the ZIP of it) runs as it is.
include(${CMAKE_CURRENT_LIST_DIR}/../icon_pack/icon_pack.cmake)

set(VORL_ICO_FILE ${CMAKE_CURRENT_BINARY_DIR}/vorl.ico)
vorl_pack_icon(${VORL_ICO_FILE} ico ${VORL_ICON_PNGS})

set(rc_file ${CMAKE_CURRENT_BINARY_DIR}/vorl.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vorl.rc.in ${rc_file} @ONLY)
target_sources(vorl PRIVATE ${rc_file})
set_source_files_properties(${rc_file} TARGET_DIRECTORY vorl PROPERTIES OBJECT_DEPENDS ${VORL_ICO_FILE})
add_dependencies(vorl vorl_icon_file)
set_target_properties(vorl PROPERTIES WIN32_EXECUTABLE ON)

# Qt looks for plugins in the program's folder too. Fusion, the style the program sets, is
# part of Qt6Widgets; the platform's own style is there for what Qt shows before that.
set(vorl_qt_libraries $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)
install(FILES ${vorl_qt_libraries} DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
set(vorl_copied_libraries $<TARGET_FILE_NAME:Qt6::Core> $<TARGET_FILE_NAME:Qt6::Gui> $<TARGET_FILE_NAME:Qt6::Widgets>
    platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>
    styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

if(MINGW)
  # The runtime of mingw's g++, which the programs and Qt link, as Debian's copyright files
  # give the licences of it, of Qt and of vorl-tables' libraries.
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE dll_path
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${dll_path} DESTINATION .)
    list(APPEND vorl_copied_libraries ${dll})
  endforeach()
  set(vorl_licences "Qt:libqt6core6" "GCC runtime:gcc-mingw-w64-base" "mingw-w64 and winpthreads:mingw-w64-common"
      "fast_float:libfast-float-dev")
  if(VORL_TABLES)
    list(APPEND vorl_licences "CLI11:libcli11-dev" "nlohmann-json:nlohmann-json3-dev" "zlib:libz-mingw-w64-dev")
  endif()
  foreach(licence IN LISTS vorl_licences)
    string(REPLACE ":" ";" licence "${licence}")
    list(GET licence 0 name)
    list(GET licence 1 package)
    if(EXISTS /usr/share/doc/${package}/copyright)
      install(FILES /usr/share/doc/${package}/copyright DESTINATION licences RENAME "${name}.txt")
    endif()
  endforeach()
endif()

# Copied files are no targets, which the install's stripping would cover.
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(file ${vorl_copied_libraries})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${CMAKE_INSTALL_PREFIX}/\${file}\"
                        COMMAND_ERROR_IS_FATAL ANY)
      endforeach()
    endif()")
endif()
