# Plays one replay script in the simulator and compares its answers with the expected file.
# The script's header names its seed; the simulator reads it.
# cmake -DSIM=ghosthunt-sim [-DSIM_EMULATOR=node] -DSCRIPT=NAME.sim -DEXPECTED=NAME.expected
#   -P check_replay.cmake
# SIM_EMULATOR runs a simulator that is not a native program (the web build's, under Node).
execute_process(COMMAND ${SIM_EMULATOR} "${SIM}" --script "${SCRIPT}"
  OUTPUT_VARIABLE got RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SIM} exited with ${rc}")
endif()
file(READ "${EXPECTED}" want)
if(NOT got STREQUAL want)
  string(REPLACE "\n" ";" got_lines "${got}")
  string(REPLACE "\n" ";" want_lines "${want}")
  list(LENGTH got_lines n_got)
  list(LENGTH want_lines n_want)
  set(i 0)
  foreach(line IN LISTS want_lines)
    if(i GREATER_EQUAL n_got)
      break()
    endif()
    list(GET got_lines ${i} other)
    if(NOT other STREQUAL line)
      break()
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  math(EXPR shown "${i} + 1")
  message(FATAL_ERROR "the replay's answers differ from ${EXPECTED} at answer ${shown} "
    "(${n_got} answers, ${n_want} expected). If play was meant to change, rerun "
    "tools/record_replays.py and read the diff.")
endif()
