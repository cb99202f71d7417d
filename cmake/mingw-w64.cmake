# Cross build for the operators' Windows PCs with Debian's mingw-w64 compiler (POSIX threads),
# every library linked in statically so that one .exe runs without any DLL beside it. The
# programs run on this machine under Wine, which ctest starts through the emulator below.
#
# Libraries come from the Windows prefix that scripts/build-windows-deps fills
# (build/windows-deps/prefix unless LOGGER_WINDOWS_DEPS says otherwise), from the Windows Qt that
# scripts/build-windows-qt keeps in its cache (LOGGER_WINDOWS_QT; without it, no window is built)
# and from Debian's mingw-w64 packages; nothing is ever taken from the build machine's own
# /usr/include or /usr/lib, except Qt's host tools (moc, uic), which run here.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)

if(NOT DEFINED LOGGER_WINDOWS_DEPS)
  if(DEFINED ENV{LOGGER_WINDOWS_DEPS})
    set(LOGGER_WINDOWS_DEPS "$ENV{LOGGER_WINDOWS_DEPS}")
  else()
    get_filename_component(LOGGER_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps/prefix" ABSOLUTE)
  endif()
endif()
if(NOT DEFINED LOGGER_WINDOWS_QT AND DEFINED ENV{LOGGER_WINDOWS_QT})
  set(LOGGER_WINDOWS_QT "$ENV{LOGGER_WINDOWS_QT}")
endif()
# try_compile projects read this file again and must see the same prefixes.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LOGGER_WINDOWS_DEPS LOGGER_WINDOWS_QT)

set(CMAKE_FIND_ROOT_PATH "${LOGGER_WINDOWS_DEPS}" /usr/${_mingw})
if(LOGGER_WINDOWS_QT)
  list(APPEND CMAKE_FIND_ROOT_PATH "${LOGGER_WINDOWS_QT}")
  # A build folder configured against another Windows Qt (an older key of the cache) forgets
  # where that one's packages were, so that the programs link the Qt named now.
  get_cmake_property(_cached CACHE_VARIABLES)
  foreach(_variable IN LISTS _cached)
    if(_variable MATCHES "^Qt6.*_DIR$")
      string(FIND "${${_variable}}" "/qt6-windows-" _in_a_windows_qt)
      string(FIND "${${_variable}}" "${LOGGER_WINDOWS_QT}/" _in_this_one)
      if(NOT _in_a_windows_qt EQUAL -1 AND NOT _in_this_one EQUAL 0)
        unset(${_variable} CACHE)
      endif()
    endif()
  endforeach()
  # Qt's packages for Windows take moc, uic and their CMake packages from the host's Qt.
  set(QT_HOST_PATH /usr)
  file(GLOB _qt_host_config /usr/lib/*/cmake/Qt6/Qt6Config.cmake)
  if(_qt_host_config)
    list(GET _qt_host_config 0 _qt_host_config)
    get_filename_component(QT_HOST_PATH_CMAKE_DIR "${_qt_host_config}/../.." ABSOLUTE)
  endif()
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config, if anything asks it, must answer for Windows and not for the build machine.
set(ENV{PKG_CONFIG_LIBDIR} "${LOGGER_WINDOWS_DEPS}/lib/pkgconfig:/usr/${_mingw}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# zlib's Debian package holds both libz.a and the import library libz.dll.a; take the first.
set(ZLIB_USE_STATIC_LIBS ON)

# One self-contained executable: libstdc++, libgcc and winpthread linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine. Debian 12 keeps wine64 off the PATH.
find_program(LOGGER_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine NO_CMAKE_FIND_ROOT_PATH)
if(LOGGER_WINE)
  # A prefix of the project's own, never the user's ~/.wine; scripts/test-windows runs the Wine
  # session in the same one.
  if(NOT DEFINED LOGGER_WINEPREFIX)
    get_filename_component(LOGGER_WINEPREFIX "${CMAKE_CURRENT_LIST_DIR}/../build/windows-wine" ABSOLUTE)
  endif()
  set(_wine_env "WINEPREFIX=${LOGGER_WINEPREFIX}" WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=")
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env ${_wine_env} "${LOGGER_WINE}")
endif()

# Tests are listed when ctest runs, inside the Wine session it is given, and not while building.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
