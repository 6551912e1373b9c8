# Runs starhold-sim twice with the same arguments, for several kinds of game,
# and fails unless both runs write byte-identical saves.
file(MAKE_DIRECTORY ${WORK_DIR})
set(GAMES
    "--clock 1700000000 --ticks 8000"
    "--clock 1700000000 --ticks 8000 --autopilot"
    "--clock 99 --ticks 8000 --autopilot --retreat")
set(n 0)
foreach(game IN LISTS GAMES)
  separate_arguments(args UNIX_COMMAND "${game}")
  foreach(run a b)
    execute_process(COMMAND ${SIM} ${args} --save ${WORK_DIR}/${n}${run}.sav
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "starhold-sim ${args} failed: ${status}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${n}a.sav
                          ${WORK_DIR}/${n}b.sav RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "starhold-sim ${args}: the two saves differ")
  endif()
  math(EXPR n "${n} + 1")
endforeach()
