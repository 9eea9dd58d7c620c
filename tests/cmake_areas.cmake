# The test folders mirror the component folders; each area that has tests carries its own CMakeLists.txt.
set(KAVO_TEST_AREAS
  common zellib uitoolkit
  client/shell client/service client/main client/tunnel client/settings client/app
  updater server tools harness e2e sshelp)
macro(kavo_add_test_areas)
  foreach(area IN LISTS KAVO_TEST_AREAS)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/CMakeLists.txt)
      add_subdirectory(${area})
    endif()
  endforeach()
endmacro()
