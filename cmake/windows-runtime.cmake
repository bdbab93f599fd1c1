# What a Windows program of this build needs beside it, and where the tests under
# Wine find it:
# - DG_QT_PREFIX: the Qt for Windows that the build found (scripts/qt-windows);
# - DG_QT_RUNTIME_DLLS: Qt's DLLs that the program loads;
# - DG_QT_RUNTIME_PLUGINS: its plugins, relative to the plugin folder: the windows
#   platform, the offscreen platform (for tests and runs without a desktop) and the
#   native Windows style;
# - DG_MINGW_RUNTIME_DLLS: the MinGW run-time DLLs that Qt and the program use;
# - DG_WINDOWS_DLL_DIRS: the folders of all of them, ':'-separated, for
#   tests/support/with-wine;
# - DG_QT_TRANSLATIONS: Qt's own translations (qtbase_<language>.qm) for the languages
#   the program speaks, for its standard dialogs and buttons; the packages ship them in
#   the program folder's "translations" folder, where the program looks first. The Qt
#   of scripts/qt-windows is qtbase alone and has none: then they are Debian's
#   (qt6-translations-l10n), which must be of the same Qt version;
# - DG_WINE_FONT_DIR: a font folder for the offscreen platform under Wine, which
#   draws with FreeType and finds no Windows fonts in a fresh Wine prefix.
get_filename_component(DG_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)

set(DG_QT_RUNTIME_DLLS)
foreach(module Core Gui Widgets)
  list(APPEND DG_QT_RUNTIME_DLLS ${DG_QT_PREFIX}/bin/Qt6${module}.dll)
endforeach()
set(DG_QT_RUNTIME_PLUGINS platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll)

set(DG_MINGW_RUNTIME_DLLS)
set(DG_WINDOWS_DLL_DIRS ${DG_QT_PREFIX}/bin)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The MinGW run-time DLL ${dll} was not found (${CMAKE_CXX_COMPILER} -print-file-name=${dll})")
  endif()
  get_filename_component(path "${path}" REALPATH)
  list(APPEND DG_MINGW_RUNTIME_DLLS ${path})
  get_filename_component(dir "${path}" DIRECTORY)
  list(APPEND DG_WINDOWS_DLL_DIRS ${dir})
endforeach()
foreach(file IN LISTS DG_QT_RUNTIME_DLLS)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "Qt for Windows in ${DG_QT_PREFIX} has no ${file}")
  endif()
endforeach()
list(REMOVE_DUPLICATES DG_WINDOWS_DLL_DIRS)
list(JOIN DG_WINDOWS_DLL_DIRS ":" DG_WINDOWS_DLL_DIRS)

set(DG_QT_TRANSLATIONS)
foreach(language IN LISTS DG_LANGUAGES)
  set(own ${DG_QT_PREFIX}/translations/qtbase_${language}.qm)
  set(debian /usr/share/qt6/translations/qtbase_${language}.qm)
  if(EXISTS ${own})
    list(APPEND DG_QT_TRANSLATIONS ${own})
  elseif(EXISTS ${debian})
    execute_process(COMMAND dpkg-query -W -f=\${Version} qt6-translations-l10n
                    OUTPUT_VARIABLE debian_version RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT debian_version MATCHES "^${Qt6_VERSION}[-+~]")
      message(FATAL_ERROR "Qt's translations of Debian (qt6-translations-l10n ${debian_version}) are not of the "
                          "Qt for Windows (${Qt6_VERSION})")
    endif()
    list(APPEND DG_QT_TRANSLATIONS ${debian})
  else()
    message(FATAL_ERROR "No qtbase_${language}.qm: install qt6-translations-l10n")
  endif()
endforeach()

set(DG_WINE_FONT_DIR "Z:/usr/share/fonts/truetype/dejavu" CACHE STRING
    "Font folder (as Wine names it) for the offscreen platform in the tests under Wine")
