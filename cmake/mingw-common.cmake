# Shared part of the MinGW-w64 toolchain files; Q7_MINGW_TRIPLE is set by the caller.
set(CMAKE_C_COMPILER ${Q7_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${Q7_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${Q7_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${Q7_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_C_FLAGS_INIT "${Q7_ARCH_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${Q7_ARCH_FLAGS}")
# libgcc, libstdc++ and winpthread go into every binary: nothing but system DLLs
# and the project's own are needed beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Only the 64-bit build can run here: ctest starts its programs through Wine.
if(Q7_MINGW_TRIPLE STREQUAL "x86_64-w64-mingw32")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
endif()
