# orvel_add_version_block(<target> DESCRIPTION <text>)
# Writes the version block into the program file of <target>: product version from the
# project version, file version with a fourth number 0, Italian translation (language
# 0x0410, code page 1252), the debug flag in Debug builds. The About box reads it back.
function(orvel_add_version_block target)
  cmake_parse_arguments(ARG "" "DESCRIPTION" "" ${ARGN})
  set(ORVEL_PRODUCT_VERSION ${PROJECT_VERSION})
  set(ORVEL_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  set(ORVEL_FILE_DESCRIPTION ${ARG_DESCRIPTION})
  set(ORVEL_INTERNAL_NAME ${target})
  set(ORVEL_FILE_FLAGS "0x0")
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(ORVEL_FILE_FLAGS "0x1")
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_VersionBlock.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionBlock.cpp.in ${source} @ONLY)
  target_sources(${target} PRIVATE ${source})
endfunction()
