# 64-bit Windows: the same sources, built to run the tests where the host cannot run 32-bit code.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VEMO_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
