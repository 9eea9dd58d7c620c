# Shared part of the MinGW-w64 toolchain files; KAVO_MINGW_ARCH is x86_64 or i686.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${KAVO_MINGW_ARCH})
set(KAVO_MINGW_TRIPLE ${KAVO_MINGW_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${KAVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KAVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KAVO_MINGW_TRIPLE}-windres)

# The cross-built libraries live in a cache folder keyed by their source versions and the recipe's
# revision; building them is a no-op once the cache holds them. Asked at every configure (it takes under a
# second then), so a build folder follows a changed recipe instead of keeping the prefix it first found.
if(NOT KAVO_WINDEPS_ASKED)
  set(KAVO_WINDEPS_ASKED ON)
  execute_process(
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/build-windeps.sh ${KAVO_MINGW_ARCH}
    OUTPUT_VARIABLE _windeps_out RESULT_VARIABLE _windeps_rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT _windeps_rc EQUAL 0)
    message(FATAL_ERROR "building the Windows libraries failed")
  endif()
  string(REGEX REPLACE ".*\n" "" _windeps_out "${_windeps_out}")
  set(KAVO_WINDEPS ${_windeps_out} CACHE PATH "prefix of the cross-built Windows libraries" FORCE)
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${KAVO_MINGW_TRIPLE} ${KAVO_WINDEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows test programs run under Wine (only the 64-bit Wine is installed, so only x86_64 runs).
if(KAVO_MINGW_ARCH STREQUAL "x86_64")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
endif()
