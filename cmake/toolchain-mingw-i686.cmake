# Cross build for 32-bit Windows, the real target, with MinGW-w64 (posix thread model).
# SSE2 arithmetic keeps floating point identical to the 64-bit build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(Q7_MINGW_TRIPLE i686-w64-mingw32)
set(Q7_ARCH_FLAGS "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
