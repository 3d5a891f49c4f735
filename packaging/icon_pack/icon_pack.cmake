# vorl_pack_icon(<output> <ico|icns> <png>...): packs rendered icon pictures into <output>
# and adds the target vorl_icon_file that makes it.
add_executable(vorl_icon_pack ${CMAKE_CURRENT_LIST_DIR}/icon_pack.cpp)

function(vorl_pack_icon output format)
  add_custom_command(
    OUTPUT ${output}
    COMMAND vorl_icon_pack ${format} ${output} ${ARGN}
    DEPENDS vorl_icon_pack ${ARGN}
    COMMENT "Packing the application icon into ${format}"
    VERBATIM)
  add_custom_target(vorl_icon_file DEPENDS ${output})
endfunction()
