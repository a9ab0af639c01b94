# The version the program prints, and the header the build writes it from.
# cmake -DPROGRAM=fof2trend -DSOURCE_DIR=dir -DVERSION=x.y -P check_version.cmake
#   fof2trend --version prints "fof2trend x.y", with " (commit C)" when SOURCE_DIR is a git
#   checkout, C the first 12 digits of its HEAD asked of git now (a program not rebuilt since the
#   last commit fails).
# cmake -DWRITER=WriteVersion.cmake -DWORK=dir -P check_version.cmake
#   the header in each kind of source folder: not in any repository, the top of a checkout,
#   inside another repository's tree, without git.
cmake_minimum_required(VERSION 3.25)

function(expect what actual expected)
  if(NOT actual STREQUAL expected)
    message(SEND_ERROR "${what}:\n  got      '${actual}'\n  expected '${expected}'")
  endif()
endfunction()

if(DEFINED PROGRAM)
  execute_process(COMMAND "${PROGRAM}" --version OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE status)
  expect("exit status" "${status}" "0")
  expect("standard error" "${err}" "")
  set(expected "fof2trend ${VERSION}\n")
  if(EXISTS "${SOURCE_DIR}/.git")
    find_program(GIT git REQUIRED)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse HEAD
                    OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(SUBSTRING "${head}" 0 12 head)
    set(expected "fof2trend ${VERSION} (commit ${head})\n")
  endif()
  expect("fof2trend --version" "${out}" "${expected}")
  return()
endif()

find_program(GIT git REQUIRED)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/outside" "${WORK}/checkout" "${WORK}/other/source")
# git looks no further up than WORK: the build tree may itself lie in a checkout.
set(git_env "${CMAKE_COMMAND}" -E env "GIT_CEILING_DIRECTORIES=${WORK}" GIT_CONFIG_NOSYSTEM=1
            "HOME=${WORK}")
set(identity -c user.name=test -c user.email=test@example.org -c commit.gpgsign=false)
foreach(repository checkout other)
  execute_process(COMMAND ${git_env} "${GIT}" -C "${WORK}/${repository}" init -q
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${git_env} "${GIT}" -C "${WORK}/${repository}" ${identity}
                          commit -q --allow-empty -m "a commit" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND ${git_env} "${GIT}" -C "${WORK}/checkout" rev-parse HEAD
                OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(SUBSTRING "${head}" 0 12 head)

# Each case: name, source folder, the git the writer is given, the commit expected.
set(cases
  "not a repository|${WORK}/outside|${GIT}|"
  "top of a checkout|${WORK}/checkout|${GIT}|${head}"
  "inside another repository|${WORK}/other/source|${GIT}|"
  "no git installed|${WORK}/checkout|${WORK}/no-such-git|")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 source)
  list(GET case 2 git)
  list(LENGTH case fields)
  set(commit "")
  if(fields GREATER 3)
    list(GET case 3 commit)
  endif()
  set(header "${WORK}/${name}.h")
  execute_process(COMMAND ${git_env} "${CMAKE_COMMAND}" "-DSOURCE_DIR=${source}" -DVERSION=2.5
                          "-DOUTPUT=${header}" "-DGIT=${git}" -P "${WRITER}"
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  expect("${name}: exit status (${err})" "${status}" "0")
  file(STRINGS "${header}" defines REGEX "^#define")
  expect("${name}" "${defines}"
         "#define FOF2_VERSION \"2.5\";#define FOF2_COMMIT \"${commit}\"")
endforeach()
