# Writes the header of the program's version: the project version and, when SOURCE_DIR is the top
# of a git checkout, the commit it is at. Run at every build; the header is rewritten only when
# its text changes, so that only a new commit rebuilds the program.
# cmake -DSOURCE_DIR=dir -DVERSION=1.0 -DOUTPUT=file [-DGIT=git] -P WriteVersion.cmake
cmake_minimum_required(VERSION 3.25)
foreach(required SOURCE_DIR VERSION OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()
if(NOT DEFINED GIT)
  find_program(GIT git)
endif()

set(commit "")
if(GIT)
  # Only the source's own checkout: an unpacked source inside another repository has no commit.
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(top STREQUAL source)
      execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                      OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE status ERROR_QUIET)
      if(NOT status EQUAL 0)
        set(commit "")
      endif()
    endif()
  endif()
endif()

set(text "// Written by cmake/WriteVersion.cmake at build time.\n#pragma once\n")
string(APPEND text "#define FOF2_VERSION \"${VERSION}\"\n#define FOF2_COMMIT \"${commit}\"\n")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
