# vorl-tables(1), made at build time by help2man from the program's own --help and --version,
# with each command's --help and the sections of vorl-tables.h2m added.
find_program(HELP2MAN help2man REQUIRED)
set(tables_man_page ${CMAKE_CURRENT_BINARY_DIR}/vorl-tables.1)
add_custom_command(
  OUTPUT ${tables_man_page}
  COMMAND ${CMAKE_COMMAND}
          -DPROGRAM=$<TARGET_FILE:vorl-tables>
          -DHELP2MAN=${HELP2MAN}
          -DSECTIONS=${CMAKE_CURRENT_LIST_DIR}/vorl-tables.h2m
          -DINCLUDE=${CMAKE_CURRENT_BINARY_DIR}/vorl-tables-commands.h2m
          -DOUTPUT=${tables_man_page}
          -P ${CMAKE_CURRENT_LIST_DIR}/make_tables_man_page.cmake
  DEPENDS vorl-tables
          ${CMAKE_CURRENT_LIST_DIR}/make_tables_man_page.cmake
          ${CMAKE_CURRENT_LIST_DIR}/vorl-tables.h2m
  COMMENT "Writing the vorl-tables manual page"
  VERBATIM)
add_custom_target(vorl_tables_man_page ALL DEPENDS ${tables_man_page})
install(FILES ${tables_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
