# Toolchain for building Qt itself for 64-bit Windows with Debian's MinGW-w64
# (gcc, POSIX thread model). Used by scripts/qt-windows only; the program's own
# Windows build uses cmake/mingw-w64.cmake with the installed Qt on its prefix path.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(DG_MINGW_PREFIX x86_64-w64-mingw32)

set(CMAKE_C_COMPILER   /usr/bin/${DG_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${DG_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/${DG_MINGW_PREFIX}-windres)
set(CMAKE_AR           /usr/bin/${DG_MINGW_PREFIX}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB       /usr/bin/${DG_MINGW_PREFIX}-gcc-ranlib-posix CACHE FILEPATH "")

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${DG_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
