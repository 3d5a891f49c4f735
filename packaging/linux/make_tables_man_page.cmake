# Run by tables_man_page.cmake: gathers each command's --help into a COMMANDS section after
# the hand-written sections, then lets help2man write the page.
set(commands_section "[COMMANDS]\n")
foreach(command show export import diff patch)
  execute_process(COMMAND ${PROGRAM} ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${command} --help failed")
  endif()
  # roff: a backslash is written \e; a line may not begin with a period or an apostrophe.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(APPEND commands_section ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(READ ${SECTIONS} sections)
file(WRITE ${INCLUDE} "${commands_section}\n${sections}")
execute_process(
  COMMAND ${HELP2MAN} --no-info --section=1
          "--name=show, export, import and compare the casino match tables of a ROM image, and patch them"
          --include=${INCLUDE} --output=${OUTPUT} ${PROGRAM}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed")
endif()
