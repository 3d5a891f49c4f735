# The real program answers --help and --version on standard output with status 0, with or
# without a display. It refuses a second file and an option Qt does not know with a usage
# line on standard error and exit status 2, after Qt has taken its own options away.
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
function(expect_usage)
  execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 20)
  if(NOT result EQUAL 2)
    message(FATAL_ERROR "vorl ${ARGN}: exit ${result}, not 2")
  endif()
  # Qt may warn before it, about the environment; the usage line ends what is printed.
  if(NOT err MATCHES "(^|\n)usage: vorl \\[Qt options\\] \\[FILE\\]\n$" OR NOT out STREQUAL "")
    message(FATAL_ERROR "vorl ${ARGN}: printed \"${out}\" and on stderr \"${err}\"")
  endif()
endfunction()

# Without a display, and with no platform named either, the toolkit could not start. Wine
# keeps the display it runs on: a Windows program knows none.
set(no_display ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM)
if(NOT EMULATOR)
  list(APPEND no_display --unset=DISPLAY --unset=WAYLAND_DISPLAY)
endif()
function(expect_output pattern)
  execute_process(COMMAND ${no_display} ${EMULATOR} "${PROGRAM}" ${ARGN} RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  if(NOT result EQUAL 0 OR NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "vorl ${ARGN}: exit ${result}, printed \"${out}\" and on stderr \"${err}\"")
  endif()
endfunction()

# Bad usage needs no display either: it is refused before the toolkit starts.
function(expect_usage_without_display)
  execute_process(COMMAND ${no_display} ${EMULATOR} "${PROGRAM}" ${ARGN} RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  if(NOT result EQUAL 2 OR NOT err MATCHES "^usage: vorl \\[Qt options\\] \\[FILE\\]\r?\n$" OR NOT out STREQUAL "")
    message(FATAL_ERROR "vorl ${ARGN} without a display: exit ${result}, printed \"${out}\" and on stderr \"${err}\"")
  endif()
endfunction()
expect_usage_without_display(--bogus)
expect_usage_without_display(a.nes b.nes)
expect_usage_without_display(-platform offscreen -reverse a.nes b.nes)

# The Windows C runtime ends a line of text output in CR LF.
set(help "^usage: vorl \\[Qt options\\] \\[FILE\\]\r?\n.*--help.*--version.*\n$")
expect_output("${help}" --help)
expect_output("${help}" -h)
expect_output("${help}" a.nes b.nes --help)
expect_output("${help}" -platform offscreen --help)
expect_output("^vorl [0-9]+\\.[0-9]+\r?\n$" --version)

expect_usage(a.nes b.nes)
expect_usage(--frobnicate)
expect_usage(-x a.nes)
# Qt's options are consumed, the editor's refusal still comes from what is left.
expect_usage(-platform offscreen -style Fusion a.nes b.nes)
expect_usage(-reverse --frobnicate)

# Qt's options alone leave nothing for the editor to refuse: it starts and keeps running
# until the time-out ends it.
foreach(options "-platform;offscreen" "-reverse;-style;Fusion")
  execute_process(COMMAND ${EMULATOR} "${PROGRAM}" ${options} RESULT_VARIABLE result ERROR_VARIABLE err TIMEOUT 3)
  if(NOT result MATCHES "timeout")
    message(FATAL_ERROR "vorl ${options}: ended with ${result} instead of running: ${err}")
  endif()
endforeach()
