# Runs one of the real programs as a user would and checks what it did:
#   cmake -DPROGRAM=... -DWORK=DIR [-DARGS=a;b] [-DSTATUS=N] [-DSTDOUT_FILE=F]
#         [-DSTDERR_LINES=N] -P run_program.cmake
# WORK is made fresh for the run (its data directory and current one) and removed after.
# In ARGS, @WORK@ stands for that directory.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "@WORK@" "${WORK}" args "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${args}
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK})

if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, not ${STATUS}\nstderr:\n${err}")
endif()
if(DEFINED STDOUT_FILE)
  file(READ ${STDOUT_FILE} expected)
  if(NOT out STREQUAL expected)
    file(WRITE ${WORK}.out "${out}")
    message(FATAL_ERROR "standard output differs from ${STDOUT_FILE}; it is in ${WORK}.out")
  endif()
endif()
if(DEFINED STDERR_LINES)
  string(REGEX MATCHALL "\n" breaks "${err}")
  list(LENGTH breaks lines)
  if(NOT lines EQUAL STDERR_LINES OR NOT err MATCHES "\n$")
    message(FATAL_ERROR "standard error holds ${lines} lines, not ${STDERR_LINES}:\n${err}")
  endif()
endif()
