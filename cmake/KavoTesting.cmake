# kavo_add_test(NAME SOURCES ... [LIBS ...] [GUI] [OUTPUT_TO_FILE])
# One GoogleTest program, one CTest entry. In the Windows build the program runs under Wine through
# CMAKE_CROSSCOMPILING_EMULATOR; GUI marks tests that open windows (they get the "gui" label and run on
# the harness's Xvfb display). Each test finds its screenshot folder in KAVO_SCREENSHOT_DIR.
# OUTPUT_TO_FILE (Windows build) sends the program's output through a file: for tests that start console
# programs, whose console host Wine may keep alive after the test, holding CTest's pipe open.

set(KAVO_SCREENSHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)
file(MAKE_DIRECTORY ${KAVO_SCREENSHOT_DIR})
if(WIN32)
  set(KAVO_SCREENSHOT_DIR_FOR_TESTS "Z:${KAVO_SCREENSHOT_DIR}")
else()
  set(KAVO_SCREENSHOT_DIR_FOR_TESTS "${KAVO_SCREENSHOT_DIR}")
endif()

function(kavo_add_test name)
  cmake_parse_arguments(T "GUI;OUTPUT_TO_FILE" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  if(WIN32 AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    return() # compiled only: no Wine for this architecture
  endif()
  if(WIN32 AND T_OUTPUT_TO_FILE)
    add_test(NAME ${name}
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-run-to-file.sh ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set(_labels unit)
  if(T_GUI)
    set(_labels gui)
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
