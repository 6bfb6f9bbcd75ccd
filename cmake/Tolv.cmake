# Shared build rules. Every library and test executable links tolv_common, which carries the
# warnings, Qt and the precompiled headers.

add_library(tolv_common INTERFACE)
target_link_libraries(tolv_common INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)
target_include_directories(tolv_common INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(tolv_common INTERFACE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers -Wno-subobject-linkage)

# One precompiled header shared by every target (Qt and the standard library).
add_library(tolv_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(tolv_pch PUBLIC tolv_common GTest::gtest)
target_precompile_headers(tolv_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
set_target_properties(tolv_pch PROPERTIES AUTOMOC OFF)

# tolv_module(<target> [DEPS <targets...>] [SOURCES <extra files...>])
# A static library made of the *.cpp and *.h files of the calling folder (its tests/ excluded).
function(tolv_module name)
  cmake_parse_arguments(M "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs} ${M_SOURCES})
  target_link_libraries(${name} PUBLIC tolv_common ${M_DEPS} PRIVATE GTest::gtest)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  target_precompile_headers(${name} REUSE_FROM tolv_pch)
endfunction()

# tolv_tests(<target> [DIR <folder>] DEPS <targets...>)
# One test executable from the *.cpp of the calling folder's tests/ (or of DIR, a sub-folder of it for
# a second executable), run by CTest as one test.
# Its main (tolv_testkit) creates a private database from schema/ once and drops it at the end.
function(tolv_tests name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  if(NOT T_DIR)
    set(T_DIR tests)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} tolv_testkit GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM tolv_pch)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 900)
endfunction()
