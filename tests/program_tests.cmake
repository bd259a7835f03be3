# The real programs, run as a user runs them: coilrun-headless always, and coilrun when the
# window is built. Each golden replay, the world tools, and a bad option.
set(programs coilrun-headless)
if(TARGET coilrun)
  list(APPEND programs coilrun)
endif()
set(run_program ${CMAKE_CURRENT_SOURCE_DIR}/run_program.cmake)
set(world_round_trip ${CMAKE_CURRENT_SOURCE_DIR}/world_round_trip.cmake)
set(replay_elsewhere ${CMAKE_CURRENT_SOURCE_DIR}/replay_elsewhere.cmake)
file(GLOB golden_replays CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/replays/*.txt)

foreach(program ${programs})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/program-runs/${program})
  foreach(replay ${golden_replays})
    get_filename_component(name ${replay} NAME_WE)
    string(REGEX REPLACE "\\.txt$" ".out" expected ${replay})
    add_test(NAME Program.${program}.Replay.${name}
             COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}>
                     "-DARGS=--headless;${replay};--data-dir;@WORK@" -DSTDOUT_FILE=${expected}
                     -DWORK=${work}/${name} -P ${run_program})
  endforeach()
  add_test(NAME Program.${program}.ABadOptionExitsWithOneLine
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DARGS=--no-such-option
                   -DSTATUS=2 -DSTDERR_LINES=1 -DWORK=${work}/bad-option -P ${run_program})
  add_test(NAME Program.${program}.ABadScriptLineExitsWithOneLine
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}>
                   "-DARGS=--headless;${CMAKE_CURRENT_SOURCE_DIR}/program_bad_line.txt;--data-dir;@WORK@"
                   -DSTATUS=2 -DSTDERR_LINES=1 -DWORK=${work}/bad-line -P ${run_program})
  add_test(NAME Program.${program}.ACarriedReplayPlaysInAnEmptyFolder
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}>
                   -DREPLAY=${CMAKE_CURRENT_SOURCE_DIR}/carried/window-recording.txt
                   -DWORK=${work}/carried -P ${replay_elsewhere})
  add_test(NAME Program.${program}.WorldTextAndBinaryRoundTrip
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}>
                   -DSOURCE=${PROJECT_SOURCE_DIR}/resources/worlds/world03.txt -DWORLD=3
                   -DWORK=${work}/world-tools -P ${world_round_trip})
endforeach()

# Two games at once on one high-score table.
add_test(NAME Program.TwoGamesShareOneTable
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/shared_table_test.sh
                 $<TARGET_FILE:coilrun-headless>)
set_tests_properties(Program.TwoGamesShareOneTable PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
# A save syncs the folder after its rename (watched with strace).
add_test(NAME Program.ASaveSyncsItsFolder
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/durable_save_test.sh
                 $<TARGET_FILE:coilrun-headless>)
# The leak check cannot run under ptrace; the other program tests check for leaks.
set_tests_properties(Program.ASaveSyncsItsFolder PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
