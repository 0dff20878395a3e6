# Compiler settings shared by every target of the project.

add_compile_options(-Wall -Wextra -Wpedantic)
if(RHYTHM_WERROR)
  add_compile_options(-Werror)
endif()

# Chart timing is computed in single precision and must give the same bits on every machine and
# compiler (a fused multiply-add would change the rounding of msStart + msPerLine × nLine).
add_compile_options(-ffp-contract=off)

if(RHYTHM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The sanitizers' checks make the optimiser's work three times dearer, and this build is there to run
  # the tests: light optimisation and line tables only (enough for the reports' stack traces) compile it
  # at a third of the cost. Given after the build type's flags, these win.
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-Og -g1)
  endif()
endif()

if(RHYTHM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "the fuzz targets need clang (scripts/build --fuzz selects it)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds one GoogleTest executable of a test folder and registers its tests with CTest.
function(rhythm_add_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# Adds one Google Benchmark executable; CTest runs it once, briefly, so that benchmarks never rot.
function(rhythm_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(RHYTHM_TESTS)
    add_test(NAME bench.${name} COMMAND ${name} --benchmark_min_time=0.01)
    set_tests_properties(bench.${name} PROPERTIES LABELS bench)
  endif()
endfunction()
