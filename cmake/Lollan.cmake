# lollan_include_root(name dir): a folder in the build tree that holds only `dir` of src/
# (a link to it), so `#include "state/BaseInfo.h"` keeps its spelling while a library
# sees no folder but its own and, through what it links, those of its dependencies.
# An include that points up the layers then finds no file and fails the build.
function(lollan_include_root name dir)
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  set(link "${root}/${dir}")
  get_filename_component(parent "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(IS_SYMLINK "${link}")
    file(REMOVE "${link}")
  endif()
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${dir}" "${link}" SYMBOLIC)
  set(LOLLAN_INCLUDE_ROOT "${root}" PARENT_SCOPE)
endfunction()

# lollan_library(name DIR dir [EXCLUDE subdir ...] [SKIP file ...] DEPS ...): a static library
# of every .cpp in dir, leaving out the subfolders named by EXCLUDE (each its own library)
# and the files named by SKIP (paths below dir, built elsewhere).
# Its include root holds dir alone; what it links brings the rest.
function(lollan_library name)
  cmake_parse_arguments(L "" "DIR" "DEPS;EXCLUDE;SKIP" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${L_DIR}/*.cpp")
  foreach(sub ${L_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${L_DIR}/${sub}/")
  endforeach()
  foreach(file ${L_SKIP})
    list(REMOVE_ITEM srcs "${CMAKE_CURRENT_SOURCE_DIR}/${L_DIR}/${file}")
  endforeach()
  lollan_include_root(${name} ${L_DIR})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${LOLLAN_INCLUDE_ROOT}")
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${LOLLAN_INCLUDE_ROOT}")
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()

# lollan_test(name DIR dir [EXCLUDE subdir ...] DEPS ...): one GoogleTest binary of
# every .cpp in dir (less the EXCLUDE subfolders).
function(lollan_test name)
  cmake_parse_arguments(L "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${L_DIR}/*.cpp")
  foreach(sub ${L_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${L_DIR}/${sub}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${L_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    LOLLAN_ASSET_DIR="${LOLLAN_ASSET_DIR}"
    LOLLAN_TEST_DIR="${CMAKE_SOURCE_DIR}/tests"
    LOLLAN_BIN_DIR="${CMAKE_BINARY_DIR}"
    LOLLAN_TEST_EMULATOR="$<JOIN:${CMAKE_CROSSCOMPILING_EMULATOR}, >")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
