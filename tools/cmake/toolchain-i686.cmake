# 32-bit Windows: the architecture the programs ship for.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VEMO_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
