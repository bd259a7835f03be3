# Plays a replay that carries its records in an empty folder and checks that it ends in the
# state its `# end` line holds and leaves the folder as empty as it found it:
#   cmake -DPROGRAM=... -DREPLAY=FILE -DWORK=DIR -P replay_elsewhere.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK} ${WORK}.txt)
file(MAKE_DIRECTORY ${WORK})
file(READ ${REPLAY} replay)
string(REGEX MATCH "\n# end ([^\n]*)\n$" ending "${replay}")
if(NOT ending)
  message(FATAL_ERROR "${REPLAY} ends with no `# end` line")
endif()
set(expected "${CMAKE_MATCH_1}")
# The script lies beside the folder, which must stay empty.
file(WRITE ${WORK}.txt "${replay}dump\n")
execute_process(COMMAND ${PROGRAM} --headless ${WORK}.txt --data-dir ${WORK}
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
file(GLOB left LIST_DIRECTORIES true ${WORK}/* ${WORK}/.*)
file(REMOVE_RECURSE ${WORK} ${WORK}.txt)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\nstderr:\n${err}")
endif()
string(REGEX MATCH "[^\n]*\n$" last "${out}")
if(NOT last STREQUAL "${expected}\n")
  message(FATAL_ERROR "the last dump is not the `# end` state:\n${last}")
endif()
if(left)
  message(FATAL_ERROR "the run left ${left} in its folder")
endif()
