# Helpers that turn one folder into one target, and its test folder into one test program.

set(OSTREL_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
# GCC 12's optimiser reports overlapping copies inside std::string's operator+ that cannot
# happen (a false positive of that release, fixed in 13); as an error it would break the Release
# and MinSizeRel builds of ordinary string code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND OSTREL_WARNINGS -Wno-restrict)
endif()
set_property(GLOBAL PROPERTY OSTREL_MODULES "")

# ostrel_module(<target> <folder> [DEPS public-deps...] [PRIVATE_DEPS private-deps...])
# Every .cpp directly in <folder> is compiled into <target>; includes are written from the
# project root ("engine/core/Object.h").
function(ostrel_module target folder)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${OSTREL_WARNINGS})
    target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS} ${M_PRIVATE_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY OSTREL_MODULES "${target}=${folder}")
endfunction()

# tests/<folder>/*.cpp becomes the program test_<folder with _>, linked with its module.
function(ostrel_tests_for_all_modules)
  get_property(modules GLOBAL PROPERTY OSTREL_MODULES)
  foreach(entry ${modules})
    string(REPLACE "=" ";" pair ${entry})
    list(GET pair 0 target)
    list(GET pair 1 folder)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(sources)
      string(REPLACE "/" "_" name ${folder})
      add_executable(test_${name} ${sources})
      target_compile_options(test_${name} PRIVATE ${OSTREL_WARNINGS})
      target_link_libraries(test_${name} PRIVATE ${target} ostrel_test_support GTest::gmock GTest::gtest_main)
      gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60)
    endif()
  endforeach()
endfunction()

# bench/<name>.cpp becomes the benchmark program bench_<name>, linked with the given targets.
function(ostrel_benchmark name)
  add_executable(bench_${name} ${PROJECT_SOURCE_DIR}/bench/${name}.cpp)
  target_compile_options(bench_${name} PRIVATE ${OSTREL_WARNINGS})
  target_link_libraries(bench_${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
endfunction()
