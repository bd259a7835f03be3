# The world tools of a real program: the text of built-in world WORLD, compiled from SOURCE
# to a world file and printed back, is the program's own text of that built-in world.
#   cmake -DPROGRAM=... -DSOURCE=world.txt -DWORLD=N -DWORK=DIR -P world_round_trip.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(run)
  execute_process(COMMAND ${PROGRAM} ${ARGN} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN}: exit status ${status}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(--world-text builtin:${WORLD})
set(built_in "${out}")
run(--world-binary ${SOURCE} ${WORK}/world.cwd)
file(SIZE ${WORK}/world.cwd size)
run(--world-text ${WORK}/world.cwd)
file(REMOVE_RECURSE ${WORK})
if(NOT size EQUAL 1363)
  message(FATAL_ERROR "the world file holds ${size} bytes, not 1363")
endif()
if(NOT out STREQUAL built_in)
  message(FATAL_ERROR "the compiled world reads back otherwise than built-in world ${WORLD}")
endif()
