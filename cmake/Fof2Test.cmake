# One line registers a GoogleTest executable: fof2_add_gtest(name LIBS libs... SOURCES files...)
find_package(GTest REQUIRED)
include(GoogleTest)

function(fof2_add_gtest name)
  cmake_parse_arguments(T "" "" "LIBS;SOURCES;ENVIRONMENT" ${ARGN})
  if(NOT T_SOURCES)
    message(FATAL_ERROR "${name}: no test sources")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main fof2_flags)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE FOF2_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The names are GoogleTest's own (a parameter suite names its cases), never printed values,
  # so they stay the same from build to build and a case can be rerun by name.
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "${T_ENVIRONMENT}")
endfunction()
