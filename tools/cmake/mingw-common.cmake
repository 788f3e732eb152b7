# Shared part of the two mingw-w64 toolchains (posix thread model, runtime linked statically).
# The including file sets VEMO_TRIPLET; VEMO_DEPS names the prefix of the cross-built dependencies.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER   ${VEMO_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEMO_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${VEMO_TRIPLET}-windres)
set(CMAKE_AR           /usr/bin/${VEMO_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB       /usr/bin/${VEMO_TRIPLET}-ranlib CACHE FILEPATH "")

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VEMO_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${VEMO_TRIPLET} ${VEMO_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc, libstdc++ or winpthread DLLs next to the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
