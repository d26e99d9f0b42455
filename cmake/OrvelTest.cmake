# orvel_add_test(<name> SOURCES <files...> LIBRARIES <targets...>)
# One Qt Test executable per area, run by ctest without a display. Each lives in a folder
# of its own, so files a test puts "beside the program" touch no other test.
function(orvel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBRARIES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORVEL_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
