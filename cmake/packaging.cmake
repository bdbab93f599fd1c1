# Installing and packaging. Two layouts of the same program folder:
# - "portable" (the .tar.gz): the program folder as build/program/ holds it, at the top
#   of the archive; it runs from wherever it is unpacked, settings beside the program.
# - "installed" (the .deb, and `cmake --install`): the program folder in
#   <prefix>/lib/dungeon-generator/ with a marker file, a link in <prefix>/bin, the
#   desktop entry, the icons, the AppStream data, the manual page, the shell completions
#   and the documentation folder. The marker makes the program run
#   from a program folder of each user's own (see app/user_program_folder.h).
# The portable layout is left out of a plain `cmake --install`.
# The Windows build packages its own way (cmake/packaging-windows.cmake).
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/packaging-windows.cmake)
  return()
endif()

# The program carries its terminal mode for shown processes itself: one file.
set(DG_PROGRAMS dungeon-generator dungeon-demo demo-assemble)
set(DG_PROGRAM_DATA ${CMAKE_SOURCE_DIR}/demo/dungeon-demo.ini ${CMAKE_SOURCE_DIR}/demo/dungeon-generator.ini)
set(DG_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)

# Portable.
install(TARGETS ${DG_PROGRAMS} RUNTIME DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${DG_PROGRAM_DATA} ${CMAKE_SOURCE_DIR}/icons/dungeon-generator.svg
        DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/icons/dungeon-generator-256.png DESTINATION . RENAME dungeon-generator.png
        COMPONENT portable EXCLUDE_FROM_ALL)

# Installed.
set(DG_INSTALL_PROGRAM_DIR lib/dungeon-generator)
file(WRITE ${DG_PACKAGE_DIR}/dungeon-generator.installed
     "This program is installed: each user runs it from a program folder of their own,\n"
     "$XDG_DATA_HOME/dungeon-generator/ (normally ~/.local/share/dungeon-generator/).\n")
file(CREATE_LINK ../${DG_INSTALL_PROGRAM_DIR}/dungeon-generator ${DG_PACKAGE_DIR}/dungeon-generator SYMBOLIC)
configure_file(${CMAKE_SOURCE_DIR}/desktop/dungeon-generator.desktop.in ${DG_PACKAGE_DIR}/${DG_APP_ID}.desktop COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/desktop/dungeon-generator.metainfo.xml.in
               ${DG_PACKAGE_DIR}/${DG_APP_ID}.metainfo.xml @ONLY)

install(TARGETS ${DG_PROGRAMS} RUNTIME DESTINATION ${DG_INSTALL_PROGRAM_DIR} COMPONENT installed)
install(FILES ${DG_PROGRAM_DATA} ${DG_PACKAGE_DIR}/dungeon-generator.installed
        DESTINATION ${DG_INSTALL_PROGRAM_DIR} COMPONENT installed)
install(FILES ${DG_PACKAGE_DIR}/dungeon-generator DESTINATION bin COMPONENT installed)
install(FILES ${DG_PACKAGE_DIR}/${DG_APP_ID}.desktop DESTINATION share/applications COMPONENT installed)
install(FILES ${DG_PACKAGE_DIR}/${DG_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT installed)
foreach(size IN LISTS DG_ICON_SIZES)
  install(FILES ${CMAKE_SOURCE_DIR}/icons/dungeon-generator-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME dungeon-generator.png COMPONENT installed)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/icons/dungeon-generator.svg
        DESTINATION share/icons/hicolor/scalable/apps COMPONENT installed)
# The manual page, the shell completions, and the documentation folder: the copyright
# file, the changelog and the user's guide (which the manual page names for the
# generator contract).
install(FILES ${DG_MAN_PAGE_GZ} DESTINATION share/man/man1 COMPONENT installed)
install(FILES ${CMAKE_SOURCE_DIR}/completion/dungeon-generator.bash
        DESTINATION share/bash-completion/completions RENAME dungeon-generator COMPONENT installed)
install(FILES ${CMAKE_SOURCE_DIR}/completion/dungeon-generator.fish
        DESTINATION share/fish/vendor_completions.d COMPONENT installed)
install(FILES ${DG_COPYRIGHT} ${DG_CHANGELOG_GZ} ${CMAKE_SOURCE_DIR}/docs/user-guide.md
        DESTINATION share/doc/dungeon-generator COMPONENT installed)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION share/lintian/overrides RENAME dungeon-generator COMPONENT installed)
# A stripped installation (cpack strips) drops the compilers' notes too, as Debian's
# own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${DG_PROGRAMS})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${DG_INSTALL_PROGRAM_DIR}/\${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()" COMPONENT installed)

# CPack: `cpack` in the build folder makes both packages.
set(CPACK_PACKAGE_NAME dungeon-generator)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Front end for command-line dungeon generator programs")
set(CPACK_PACKAGE_DESCRIPTION
    "Dungeon Generator starts a dungeon style's generator program in the\n"
    "output folder, follows its progress through the files it writes, runs\n"
    "the batch file it leaves and cleans up. Styles and their inifiles are\n"
    "edited in the program. A demo generator comes with it.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "${DG_PACKAGE_MAINTAINER}")
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# "show batch processes" opens a terminal window; without one the processes run hidden.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS x-terminal-emulator)
# The layout and file name of each package (read by cpack for every generator).
configure_file(${CMAKE_CURRENT_LIST_DIR}/cpack-generator.cmake.in ${DG_PACKAGE_DIR}/cpack-generator.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${DG_PACKAGE_DIR}/cpack-generator.cmake)
include(CPack)
