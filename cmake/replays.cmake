# Recorded sessions played headless: their answers must match what was recorded. The same
# check for every build: the native simulator, and the web build's under Node (its
# CMAKE_CROSSCOMPILING_EMULATOR), against the same .expected files.
function(gh_add_replay_tests)
  file(GLOB replays CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/replays/*.sim)
  foreach(replay ${replays})
    get_filename_component(name ${replay} NAME_WE)
    string(REGEX REPLACE "\\.sim$" ".expected" expected ${replay})
    add_test(NAME Replay.${name} COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:ghosthunt-sim>
      "-DSIM_EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -DSCRIPT=${replay}
      -DEXPECTED=${expected} -P ${CMAKE_SOURCE_DIR}/tests/replays/check_replay.cmake)
  endforeach()
endfunction()
