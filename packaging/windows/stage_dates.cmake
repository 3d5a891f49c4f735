# Run by cpack on the staged files before it packs them: with SOURCE_DATE_EPOCH in the
# environment every file and folder takes that time, so that the ZIP and the installer of one
# commit hold the same bytes whenever they are made.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
  execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${staged} COMMAND_ERROR_IS_FATAL ANY)
endif()
