# The Windows packages: a portable zip and an installer, both of one program folder:
# the program and its console companion for the command line, the Qt DLLs and plugins
# they load (no others), Qt's translations of its own texts for the languages the
# program speaks (translations/qtbase_<language>.qm), the MinGW run-time DLLs,
# the demo generator, its assembler and style inifile, a settings file that registers
# Demo, and the licence texts of Qt, the libraries in it and the MinGW run-time.
# - zip (component "program"): unpacked anywhere; a folder the user may write is the
#   program folder itself, one the user cannot write makes the program use
#   %LOCALAPPDATA%\Dungeon Generator (app/user_program_folder.h);
# - installer (CPack's NSIS generator, with the template in cmake/nsis): the same
#   folder plus the marker dungeon-generator.installed, installed per user into
#   %LOCALAPPDATA%\Programs\Dungeon Generator without administrator rights; the marker
#   makes the program use %LOCALAPPDATA%\Dungeon Generator as its program folder, so
#   the uninstaller removes what it installed and the user's own folder stays.
set(DG_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
set(component COMPONENT program EXCLUDE_FROM_ALL)

install(TARGETS dungeon-generator dungeon-generator-cli dungeon-demo demo-assemble RUNTIME DESTINATION . ${component})
install(FILES ${CMAKE_SOURCE_DIR}/demo/dungeon-demo.ini ${CMAKE_SOURCE_DIR}/demo/dungeon-generator.ini
        DESTINATION . ${component})
install(FILES ${DG_QT_RUNTIME_DLLS} ${DG_MINGW_RUNTIME_DLLS} DESTINATION . ${component})
install(FILES ${DG_QT_PREFIX}/plugins/platforms/qwindows.dll DESTINATION platforms ${component})
install(FILES ${DG_QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles ${component})
install(FILES ${DG_QT_TRANSLATIONS} DESTINATION translations ${component})
install(DIRECTORY ${DG_QT_PREFIX}/licenses/ DESTINATION licenses/Qt ${component})
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licenses/MinGW-w64
        RENAME mingw-w64-copyright.txt ${component})
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licenses/MinGW-w64
        RENAME gcc-runtime-copyright.txt ${component})
file(WRITE ${DG_PACKAGE_DIR}/licenses-readme.txt
  "Dungeon Generator ${PROJECT_VERSION} for 64-bit Windows.\r\n\r\n"
  "Qt: see Qt/SOURCE.txt for its licence (LGPL 3) and where its source comes from.\r\n"
  "MinGW-w64 run-time DLLs (libstdc++-6.dll, libgcc_s_seh-1.dll: GPL 3 with the GCC\r\n"
  "Runtime Library Exception; libwinpthread-1.dll: MIT/expat): see MinGW-w64.\r\n")
install(FILES ${DG_PACKAGE_DIR}/licenses-readme.txt DESTINATION licenses RENAME README.txt ${component})

file(WRITE ${DG_PACKAGE_DIR}/dungeon-generator.installed
  "This program is installed: each user runs it from a program folder of their own,\r\n"
  "%LOCALAPPDATA%\\Dungeon Generator.\r\n")
install(FILES ${DG_PACKAGE_DIR}/dungeon-generator.installed DESTINATION . COMPONENT installed EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME dungeon-generator)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dungeon Generator developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Front end for command-line dungeon generator programs")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Dungeon Generator")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "DungeonGenerator")
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_NSIS_PACKAGE_NAME "Dungeon Generator")
set(CPACK_NSIS_DISPLAY_NAME "Dungeon Generator")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/icons/dungeon-generator.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/icons/dungeon-generator.ico)
# The project's own installer template: per user, no administrator rights.
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
configure_file(${CMAKE_CURRENT_LIST_DIR}/cpack-generator-windows.cmake.in ${DG_PACKAGE_DIR}/cpack-generator.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${DG_PACKAGE_DIR}/cpack-generator.cmake)
include(CPack)
