# kavo_add_test(NAME SOURCES ... [LIBS ...] [GUI] [THREADED])
# One GoogleTest program, one CTest entry. In the Windows build the program runs under Wine through
# CMAKE_CROSSCOMPILING_EMULATOR; GUI marks tests that open windows (they get the "gui" label and run on
# the harness's Xvfb display); THREADED marks tests of code that runs on several threads (label "threaded":
# make test runs them under ThreadSanitizer too). Each test finds its screenshot folder in KAVO_SCREENSHOT_DIR.
# Windows tests print through a file (scripts/wine-run-to-file.sh): console children started by a test
# inherit its output handles, and Wine may keep their console hosts alive after the test, holding CTest's
# pipe open until the test's time runs out.

set(KAVO_SCREENSHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)
file(MAKE_DIRECTORY ${KAVO_SCREENSHOT_DIR})
if(WIN32)
  set(KAVO_SCREENSHOT_DIR_FOR_TESTS "Z:${KAVO_SCREENSHOT_DIR}")
else()
  set(KAVO_SCREENSHOT_DIR_FOR_TESTS "${KAVO_SCREENSHOT_DIR}")
endif()

# The command that runs one Windows test program under Wine (see above); tests added by hand use it too.
set(KAVO_WINE_TEST_RUNNER ${PROJECT_SOURCE_DIR}/scripts/wine-run-to-file.sh ${CMAKE_CROSSCOMPILING_EMULATOR})

function(kavo_add_test name)
  cmake_parse_arguments(T "GUI;THREADED" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  if(WIN32 AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    return() # compiled only: no Wine for this architecture
  endif()
  if(WIN32)
    add_test(NAME ${name} COMMAND ${KAVO_WINE_TEST_RUNNER} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set(_labels unit)
  if(T_GUI)
    set(_labels gui)
  endif()
  if(T_THREADED)
    list(APPEND _labels threaded)
  endif()
  set(_environment "KAVO_SCREENSHOT_DIR=${KAVO_SCREENSHOT_DIR_FOR_TESTS}")
  if(NOT WIN32)
    list(APPEND _environment "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${_labels}" ENVIRONMENT "${_environment}")
  if(T_GUI)
    # Windows of two tests on one display would overlap each other's screenshots and steal the focus.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK kavo_display)
  endif()
endfunction()
