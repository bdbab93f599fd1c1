# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler, the variant with
# POSIX threads (std::thread works with it), the variant Qt for Windows is built
# with. Used by scripts/test-windows and scripts/package-windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DG_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DG_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DG_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${DG_MINGW_PREFIX}-windres)

# Headers and libraries come from the Windows side only (the MinGW sysroot and, for
# the whole program, the Qt for Windows given as -DCMAKE_FIND_ROOT_PATH=<its prefix>);
# programs from this machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${DG_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
