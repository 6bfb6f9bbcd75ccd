# Shared build rules.
#
# Three kinds of library, each with its own precompiled header so that a library sees only what it may use:
#   tolv_domain   a subsystem's domain library (the folder's *.cpp/*.h): Qt Core only. A widget, a
#                 message box or a window there does not compile: the Qt Widgets headers are not on its
#                 include path and its precompiled header holds none.
#   tolv_screens  a subsystem's screens library (the folder's screens/): Qt Widgets, the T_* windows.
#   tolv_module   a platform library with widgets (ui, report, testkit).
# GoogleTest links into test executables (tolv_tests) and benchmarks only.

# Qt Core, the warnings and the include root: what every target has.
add_library(tolv_common_core INTERFACE)
target_link_libraries(tolv_common_core INTERFACE Qt6::Core)
target_include_directories(tolv_common_core INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(tolv_common_core INTERFACE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers -Wno-subobject-linkage)
# The warnings that signal undefined behaviour stop the build. Most of them see only what the optimiser
# sees, so they are errors in the optimised program's build (scripts/build.sh, TOLV_BUILD=programa),
# where they speak (the sanitized build meets the same faults when they run): a
# pointer into an object whose life has ended (an initializer_list's array, a temporary, a local), a read
# of an uninitialised value, an access outside an array, a shift or an overflow the standard leaves
# undefined, a value-returning function that ends without one.
set(TOLV_UB_WARNINGS dangling-pointer return-local-addr use-after-free free-nonheap-object mismatched-new-delete
  array-bounds zero-length-bounds stringop-overflow stringop-overread format-overflow restrict placement-new
  uninitialized maybe-uninitialized return-type infinite-recursion aggressive-loop-optimizations nonnull
  shift-count-overflow shift-count-negative shift-negative-value div-by-zero overflow sequence-point
  strict-aliasing delete-incomplete delete-non-virtual-dtor class-memaccess invalid-memory-model)
list(TRANSFORM TOLV_UB_WARNINGS PREPEND -Werror=)
if(NOT TOLV_SANITIZE)
  target_compile_options(tolv_common_core INTERFACE ${TOLV_UB_WARNINGS})
endif()

# Qt Gui, Widgets and Network on top: screens and the platform's widget libraries.
add_library(tolv_common INTERFACE)
target_link_libraries(tolv_common INTERFACE tolv_common_core Qt6::Gui Qt6::Widgets Qt6::Network)

# The precompiled headers: the standard library and Qt Core (domain), plus Qt Widgets (screens), plus
# GoogleTest (tests).
add_library(tolv_pch_core STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(tolv_pch_core PUBLIC tolv_common_core)
target_precompile_headers(tolv_pch_core PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_core.h)
set_target_properties(tolv_pch_core PROPERTIES AUTOMOC OFF)

add_library(tolv_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(tolv_pch PUBLIC tolv_common)
target_precompile_headers(tolv_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
set_target_properties(tolv_pch PROPERTIES AUTOMOC OFF)

add_library(tolv_pch_tests STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(tolv_pch_tests PUBLIC tolv_common GTest::gtest)
target_precompile_headers(tolv_pch_tests PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
set_target_properties(tolv_pch_tests PROPERTIES AUTOMOC OFF)

# The sanitizers' settings for every test program (the sanitized build): the first finding ends the
# program with its report, so the test fails. The suppression files hold third-party libraries only.
set(TOLV_SANITIZER_ENV "")
if(TOLV_SANITIZE)
  set(sup ${PROJECT_SOURCE_DIR}/cmake/sanitizers)
  set(TOLV_SANITIZER_ENV
    "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1"
    "LSAN_OPTIONS=suppressions=${sup}/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endif()

# Every test program: what the test command builds in the tests' build. The programs are the program's
# build's, except the sanitized `tolv` that a test of app/ starts to end it with a signal.
add_custom_target(tolv_testes)

function(tolv_library_ name pch common)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC ${common})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  target_precompile_headers(${name} REUSE_FROM ${pch})
endfunction()

# tolv_domain(<target> [DEPS <targets...>] [SOURCES <extra files...>])
# The domain library of the calling folder: its *.cpp and *.h (screens/ and tests/ are other targets).
function(tolv_domain name)
  cmake_parse_arguments(M "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  tolv_library_(${name} tolv_pch_core tolv_common_core ${srcs} ${M_SOURCES})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# tolv_screens(<target> [DEPS <targets...>] [SOURCES <extra files...>])
# The screens library of the calling folder: the *.cpp and *.h of its screens/.
function(tolv_screens name)
  cmake_parse_arguments(M "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/screens/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/screens/*.h)
  tolv_library_(${name} tolv_pch tolv_common ${srcs} ${M_SOURCES})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# tolv_module(<target> [DEPS <targets...>] [SOURCES <extra files...>])
# A platform library with widgets: the *.cpp and *.h files of the calling folder (its tests/ excluded).
function(tolv_module name)
  cmake_parse_arguments(M "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  tolv_library_(${name} tolv_pch tolv_common ${srcs} ${M_SOURCES})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# The test programs that CTest runs offscreen (Qt's offscreen platform, no display). Every other test
# program runs on a desktop of its own (scripts/tela-de-teste.sh): a virtual X display with a window
# manager, where activation, focus and pop-up lists behave as on a person's desktop.
set(TOLV_TESTES_FORA_DA_TELA
  # No windows: files, database, mail, spreadsheets, charts drawn to images and devices.
  tolv_files_tests tolv_db_tests tolv_mail_tests tolv_xlsx_tests tolv_chart_tests tolv_devices_tests
  # Sales recorded while the database server fails or its schema changes: no windows.
  tolv_pos_confiabilidade_tests
  # The workshop's display panel test counts the turns of the event loop of a window whose clock
  # ticks at every turn (core/Relogio.h, intervals stopped); on a desktop the panel still turns once
  # more than offscreen while the window manager shows it. Offscreen until that count is made
  # independent of the window manager.
  tolv_services_tests
  # The chat window hidden and shown again is now and then not activated by the window manager when the
  # machine is busy (its activation comes without a user's event time, and the window manager keeps the
  # focus where it was). Offscreen until the person driver activates a window as a click on it does.
  tolv_core_tests
)

# tolv_tests(<target> [DIR <folder>] DEPS <targets...>)
# One test executable from the *.cpp of the calling folder's tests/ (or of DIR, a sub-folder of it for
# a second executable), run by CTest as one test (on a desktop of its own unless TOLV_TESTES_FORA_DA_TELA
# names it).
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
  if(NOT TOLV_SANITIZE)
    # The tests run from the sanitized build; the program's build makes them only when named.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
  target_link_libraries(${name} PRIVATE ${T_DEPS} tolv_testkit GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM tolv_pch_tests)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  add_dependencies(tolv_testes ${name})
  if(name IN_LIST TOLV_TESTES_FORA_DA_TELA)
    add_test(NAME ${name} COMMAND ${name})
    set(env QT_QPA_PLATFORM=offscreen ${TOLV_SANITIZER_ENV})
  else()
    # On a desktop of its own (scripts/tela-de-teste.sh): a virtual display with a window manager.
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/tela-de-teste.sh $<TARGET_FILE:${name}>)
    set(env ${TOLV_SANITIZER_ENV})
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
endfunction()
