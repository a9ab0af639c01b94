# Runs fof2trend once and checks its exit status, its output and the files it wrote.
# cmake -DPROGRAM=... -DRUN_DIR=... -DOUT=prefix -DARGS=a|b|c [-DSTART_DIR=dir] [-DENV=K=V|K=V]
#       [-DSEED=dir] [-DSTATUS=0] [-DSTDOUT=golden] [-DSTDERR=golden] [-DSTDERR_REGEX=re] [-DSTDOUT_REGEX=re]
#       [-DFILES=made=golden|...] [-DABSENT=made|...] [-DSTDOUT_FILE=path] [-DGOLDEN_DIR=dir]
#       [-DREUSES=ON] -P run_case.cmake
# The program starts in START_DIR (default RUN_DIR); FILES and ABSENT are relative to RUN_DIR.
# SEED: a directory whose files are copied into a fresh RUN_DIR first. OUT: where standard
# output and error are kept (OUT.stdout, OUT.stderr). Lists use "|" because CTest would split
# ";". With FOF2_REGENERATE_GOLDEN=1 in the environment (scripts/regenerate-golden) the expected
# files inside GOLDEN_DIR are written from this run instead of compared, unless the case REUSES
# another case's goldens; fixtures and the other expected files are always compared.

foreach(required PROGRAM RUN_DIR OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" env "${ENV}")
string(REPLACE "|" ";" files "${FILES}")
string(REPLACE "|" ";" absent "${ABSENT}")
if(NOT DEFINED START_DIR)
  set(START_DIR "${RUN_DIR}")
endif()
set(regenerate OFF)
if("$ENV{FOF2_REGENERATE_GOLDEN}" STREQUAL "1" AND DEFINED GOLDEN_DIR AND NOT REUSES)
  set(regenerate ON)
endif()

if(DEFINED SEED)
  if(NOT IS_DIRECTORY "${SEED}")
    message(FATAL_ERROR "fixture ${SEED} is missing")
  endif()
  file(REMOVE_RECURSE "${RUN_DIR}")
  file(MAKE_DIRECTORY "${RUN_DIR}")
  file(COPY "${SEED}/" DESTINATION "${RUN_DIR}")
elseif(NOT IS_DIRECTORY "${RUN_DIR}")
  message(FATAL_ERROR "fixture ${RUN_DIR} is missing")
endif()

# Only the environment of the case: a pinned locale, no archive roots of the caller.
set(out "${OUT}.stdout")
set(err "${OUT}.stderr")
if(DEFINED STDOUT_FILE)
  set(out "${STDOUT_FILE}")
endif()
get_filename_component(outDir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${outDir}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=FOF2TREND_DRIVE_F --unset=FOF2TREND_DRIVE_D
          --unset=LANGUAGE LC_ALL=C.UTF-8 ${env} "${PROGRAM}" ${args}
  WORKING_DIRECTORY "${START_DIR}"
  OUTPUT_FILE "${out}"
  ERROR_FILE "${err}"
  RESULT_VARIABLE status)

file(READ "${err}" errText)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}; standard error:\n${errText}")
endif()
if(DEFINED STDOUT_REGEX)
  file(READ "${out}" outText)
  if(NOT outText MATCHES "${STDOUT_REGEX}")
    message(FATAL_ERROR "standard output does not match '${STDOUT_REGEX}':\n${outText}")
  endif()
endif()
if(DEFINED STDERR_REGEX AND NOT errText MATCHES "${STDERR_REGEX}")
  message(FATAL_ERROR "standard error does not match '${STDERR_REGEX}':\n${errText}")
endif()

set(failures "")
function(check made golden)
  cmake_path(IS_PREFIX GOLDEN_DIR "${golden}" NORMALIZE in_golden)
  if(regenerate AND in_golden)
    get_filename_component(dir "${golden}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${made}" "${golden}")
    message(STATUS "wrote ${golden}")
    return()
  endif()
  if(NOT EXISTS "${golden}")
    set(failures "${failures}golden file ${golden} is missing\n" PARENT_SCOPE)
    return()
  endif()
  if(NOT EXISTS "${made}")
    set(failures "${failures}${made} was not written\n" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${made}" "${golden}"
                  RESULT_VARIABLE differs)
  if(differs)
    execute_process(COMMAND diff -u "${golden}" "${made}" OUTPUT_VARIABLE diff)
    set(failures "${failures}${made} differs from ${golden}:\n${diff}\n" PARENT_SCOPE)
  endif()
endfunction()

if(DEFINED STDOUT)
  check("${out}" "${STDOUT}")
endif()
if(DEFINED STDERR)
  check("${err}" "${STDERR}")
endif()
foreach(pair IN LISTS files)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 made)
  list(GET pair 1 golden)
  check("${RUN_DIR}/${made}" "${golden}")
endforeach()
foreach(made IN LISTS absent)
  if(EXISTS "${RUN_DIR}/${made}")
    set(failures "${failures}${made} was written, but should not have been\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
