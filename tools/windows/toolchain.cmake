# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the posix-thread g++), finding Qt,
# GoogleTest and vorl-tables' libraries in the prefixes that tools/windows/prepare.sh builds
# into its cache folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VORL_MINGW_TRIPLE}-windres)

# The cache folder comes from the environment at the first configure and is kept, so that a
# reconfigure started by the build finds it too; try_compile projects get it passed on.
if(NOT VORL_MINGW_CACHE)
  set(VORL_MINGW_CACHE "$ENV{VORL_MINGW_CACHE}" CACHE PATH "Folder holding the cross-built Qt, GoogleTest and the libraries of vorl-tables")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORL_MINGW_CACHE)

# Every cross-built prefix is listed, or find_package would not look inside it.
set(CMAKE_FIND_ROOT_PATH /usr/${VORL_MINGW_TRIPLE})
if(VORL_MINGW_CACHE)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VORL_MINGW_CACHE}/qt6-base ${VORL_MINGW_CACHE}/googletest
       ${VORL_MINGW_CACHE}/cli11 ${VORL_MINGW_CACHE}/nlohmann-json3 ${VORL_MINGW_CACHE}/fast-float)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs of the build (the icon export, test discovery) and the tests run under Wine, in a
# Wine prefix of the build folder's own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh ${VORL_MINGW_CACHE}
    ${CMAKE_BINARY_DIR}/wine-prefix)

# No link time in the programs' and libraries' headers, so that a rebuild of one commit gives
# the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,--no-insert-timestamp)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -Wl,--no-insert-timestamp)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -Wl,--no-insert-timestamp)
