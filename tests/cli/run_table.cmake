# Runs fof2trend once per case and writes what each run printed into one table: the command line,
# the exit status, standard output and standard error. Compares the table with GOLDEN byte for
# byte, or writes GOLDEN with FOF2_REGENERATE_GOLDEN=1 (scripts/regenerate-golden).
# cmake -DPROGRAM=... -DRUN_DIR=dir -DOUT=file -DGOLDEN=file -DCASES=a b|c d [-DENV=K=V|K=V]
#       -P run_table.cmake
# CASES: the cases separated by "|", the arguments of one case by blanks.
foreach(required PROGRAM RUN_DIR OUT GOLDEN CASES)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${RUN_DIR}")
  message(FATAL_ERROR "fixture ${RUN_DIR} is missing")
endif()
string(REPLACE "|" ";" cases "${CASES}")
string(REPLACE "|" ";" env "${ENV}")
set(table "")
foreach(case IN LISTS cases)
  separate_arguments(args UNIX_COMMAND "${case}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=FOF2TREND_DRIVE_F --unset=FOF2TREND_DRIVE_D
            --unset=LANGUAGE --unset=FOF2TREND_LANG LC_ALL=C.UTF-8 ${env} "${PROGRAM}" ${args}
    WORKING_DIRECTORY "${RUN_DIR}"
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE status)
  string(APPEND table "$ fof2trend ${case}\nstatus ${status}\n${out}${err}\n")
endforeach()
file(WRITE "${OUT}" "${table}")
if("$ENV{FOF2_REGENERATE_GOLDEN}" STREQUAL "1")
  file(COPY_FILE "${OUT}" "${GOLDEN}")
  message(STATUS "wrote ${GOLDEN}")
  return()
endif()
if(NOT EXISTS "${GOLDEN}")
  message(FATAL_ERROR "golden file ${GOLDEN} is missing")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}" "${GOLDEN}"
                RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u "${GOLDEN}" "${OUT}" OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "${OUT} differs from ${GOLDEN}:\n${diff}")
endif()
