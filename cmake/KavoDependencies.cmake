# One set of target names for the libraries, whichever build this is:
#   kavo::curl kavo::jsoncpp kavo::sqlcipher kavo::minizip kavo::zlib kavo::stb GTest::gtest GTest::gmock
# The host build takes Debian's packages; the Windows builds take the cross-built prefix (KAVO_WINDEPS)
# and MinGW's own zlib, and copy the runtime DLLs next to the programs so they run under Wine as shipped.

set(KAVO_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${KAVO_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${KAVO_BIN_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

find_path(KAVO_STB_INCLUDE stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(kavo::stb INTERFACE IMPORTED)
set_target_properties(kavo::stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${KAVO_STB_INCLUDE})

if(WIN32)
  set(_lib ${KAVO_WINDEPS}/lib)
  set(_inc ${KAVO_WINDEPS}/include)

  add_library(kavo::curl SHARED IMPORTED)
  set_target_properties(kavo::curl PROPERTIES
    IMPORTED_LOCATION ${KAVO_WINDEPS}/bin/libcurl.dll
    IMPORTED_IMPLIB ${_lib}/libcurl.dll.a
    INTERFACE_INCLUDE_DIRECTORIES ${_inc})

  add_library(kavo::jsoncpp STATIC IMPORTED)
  set_target_properties(kavo::jsoncpp PROPERTIES
    IMPORTED_LOCATION ${_lib}/libjsoncpp.a INTERFACE_INCLUDE_DIRECTORIES ${_inc})

  # The feature set libtomcrypt was built with, as the library build wrote it down.
  include(${_lib}/tomcrypt-defines.cmake)
  add_library(kavo::tomcrypt STATIC IMPORTED)
  set_target_properties(kavo::tomcrypt PROPERTIES IMPORTED_LOCATION ${_lib}/libtomcrypt.a
    INTERFACE_INCLUDE_DIRECTORIES ${_inc}/tomcrypt
    INTERFACE_COMPILE_DEFINITIONS "${KAVO_TOMCRYPT_DEFINES}")

  add_library(kavo::sqlcipher STATIC IMPORTED)
  set_target_properties(kavo::sqlcipher PROPERTIES
    IMPORTED_LOCATION ${_lib}/libsqlcipher.a
    INTERFACE_INCLUDE_DIRECTORIES ${_inc}/sqlcipher
    INTERFACE_COMPILE_DEFINITIONS SQLITE_HAS_CODEC
    INTERFACE_LINK_LIBRARIES kavo::tomcrypt)

  find_library(KAVO_MINGW_ZLIB NAMES libz.a REQUIRED)
  add_library(kavo::zlib STATIC IMPORTED)
  set_target_properties(kavo::zlib PROPERTIES IMPORTED_LOCATION ${KAVO_MINGW_ZLIB})

  add_library(kavo::minizip STATIC IMPORTED)
  set_target_properties(kavo::minizip PROPERTIES
    IMPORTED_LOCATION ${_lib}/libminizip.a INTERFACE_INCLUDE_DIRECTORIES ${_inc}/minizip
    INTERFACE_LINK_LIBRARIES kavo::zlib)

  find_package(GTest CONFIG REQUIRED PATHS ${KAVO_WINDEPS} NO_DEFAULT_PATH)

  # The programs ship with the shared C++ runtime and libcurl.dll beside them.
  get_filename_component(_gcc_dir ${CMAKE_CXX_COMPILER} DIRECTORY)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                  OUTPUT_VARIABLE _stdcxx_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(_gcc_lib_dir ${_stdcxx_dll} DIRECTORY)
  file(GLOB _gcc_runtime ${_gcc_lib_dir}/libgcc_s_*.dll)
  set(KAVO_RUNTIME_DLLS ${_stdcxx_dll} ${_gcc_runtime}
      /usr/${KAVO_MINGW_TRIPLE}/lib/libwinpthread-1.dll ${KAVO_WINDEPS}/bin/libcurl.dll)
  file(COPY ${KAVO_RUNTIME_DLLS} DESTINATION ${KAVO_BIN_DIR})
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
  pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
  pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
  pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
  add_library(kavo::curl ALIAS PkgConfig::CURL)
  add_library(kavo::jsoncpp ALIAS PkgConfig::JSONCPP)
  add_library(kavo::sqlcipher INTERFACE IMPORTED)
  # Debian's pkg-config file names the include folder above sqlcipher/; sources include <sqlite3.h>.
  set_target_properties(kavo::sqlcipher PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES /usr/include/sqlcipher
    INTERFACE_COMPILE_DEFINITIONS SQLITE_HAS_CODEC
    INTERFACE_LINK_LIBRARIES PkgConfig::SQLCIPHER)
  add_library(kavo::minizip ALIAS PkgConfig::MINIZIP)
  add_library(kavo::zlib ALIAS PkgConfig::ZLIB)
  find_package(GTest REQUIRED)
  find_package(benchmark QUIET)
  find_package(Threads REQUIRED)
  find_package(OpenSSL REQUIRED)
endif()
