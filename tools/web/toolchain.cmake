# Compiles for the web with Debian's emscripten, finding GoogleTest, zlib and vorl-tables'
# libraries in the prefixes that tools/web/prepare.sh builds into its cache folder.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The cache folder comes from the environment at the first configure and is kept, so that a
# reconfigure started by the build finds it too; try_compile projects get it passed on.
if(NOT VORL_WEB_CACHE)
  set(VORL_WEB_CACHE "$ENV{VORL_WEB_CACHE}" CACHE PATH "Folder holding GoogleTest, zlib and the libraries of vorl-tables built for WebAssembly")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORL_WEB_CACHE)
if(VORL_WEB_CACHE)
  foreach(prefix googletest zlib cli11 nlohmann-json3 fast-float)
    list(APPEND CMAKE_FIND_ROOT_PATH ${VORL_WEB_CACHE}/${prefix})
  endforeach()
endif()

# The core reports failures by exceptions, which emscripten catches only when asked.
set(CMAKE_CXX_FLAGS_INIT -fexceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT -fexceptions)
