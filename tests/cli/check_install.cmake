# cmake --install into a fresh prefix: the program and its documentation, nothing else, and the
# installed program runs by its name from the PATH, outside the build tree.
# cmake -DBUILD_DIR=dir -DPREFIX=dir -DSOURCE_DIR=dir -DPROGRAM=built fof2trend
#       -DGOLDEN=ops of "trend --month 1" on the sample -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
foreach(required BUILD_DIR PREFIX SOURCE_DIR PROGRAM GOLDEN)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}")
endif()

# What is installed: bin/fof2trend, the window's module it loads, the README and every file of
# docs/, each as in the source.
set(doc share/doc/fof2trend)
set(expected bin/fof2trend libexec/fof2trend/fof2trend-window.so ${doc}/README.md)
file(GLOB_RECURSE docs RELATIVE "${SOURCE_DIR}/docs" "${SOURCE_DIR}/docs/*")
foreach(file IN LISTS docs)
  list(APPEND expected ${doc}/docs/${file})
endforeach()
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT expected)
list(SORT installed)
if(NOT installed STREQUAL expected)
  message(SEND_ERROR "installed:\n  ${installed}\nexpected:\n  ${expected}")
endif()
foreach(file README.md ${docs})
  set(source "${SOURCE_DIR}/${file}")
  if(NOT file STREQUAL "README.md")
    set(source "${SOURCE_DIR}/docs/${file}")
    set(file "docs/${file}")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${source}" "${PREFIX}/${doc}/${file}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(SEND_ERROR "${doc}/${file} differs from ${source}")
  endif()
endforeach()

# Found on the PATH as README.md says, run from a folder outside the build tree.
set(run_dir "${PREFIX}/run")
file(MAKE_DIRECTORY "${run_dir}")
set(installed_env "${CMAKE_COMMAND}" -E env "PATH=${PREFIX}/bin:/usr/bin:/bin"
                  --unset=FOF2TREND_DRIVE_F --unset=FOF2TREND_DRIVE_D LC_ALL=C.UTF-8)
execute_process(COMMAND ${installed_env} fof2trend --version WORKING_DIRECTORY "${run_dir}"
                OUTPUT_VARIABLE installed_version RESULT_VARIABLE status)
execute_process(COMMAND "${PROGRAM}" --version OUTPUT_VARIABLE built_version)
if(NOT status EQUAL 0 OR NOT installed_version STREQUAL built_version)
  message(SEND_ERROR "the installed fof2trend --version (status ${status}) printed "
                     "'${installed_version}', the built one '${built_version}'")
endif()
execute_process(COMMAND ${installed_env} fof2trend -C "${SOURCE_DIR}/sample" trend --month 1 --ops
                WORKING_DIRECTORY "${run_dir}" OUTPUT_FILE "${run_dir}/trend.ops"
                ERROR_VARIABLE err RESULT_VARIABLE status)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${run_dir}/trend.ops" "${GOLDEN}"
                RESULT_VARIABLE differs)
if(NOT status EQUAL 0 OR NOT differs EQUAL 0)
  message(SEND_ERROR "the installed fof2trend's month trend view (status ${status}, ${err}) "
                     "differs from ${GOLDEN}")
endif()

# The installed program finds its window's module: a figure of --plot is drawn.
execute_process(COMMAND ${installed_env} QT_QPA_PLATFORM=offscreen fof2trend -C "${SOURCE_DIR}/sample"
                        trend --month 1 --plot "${run_dir}/trend.png"
                WORKING_DIRECTORY "${run_dir}" ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${run_dir}/trend.png")
  message(SEND_ERROR "the installed fof2trend drew no figure (status ${status}): ${err}")
endif()
