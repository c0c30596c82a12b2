# Starts the game headless a second time on the data folder of a first start and checks that the
# save file then counts two sessions. -DGAME, -DCHECK: the programs; -DDATA: the data folder.
execute_process(COMMAND ${GAME} --headless --frames 300 --data-dir ${DATA} RESULT_VARIABLE game_result)
if(NOT game_result EQUAL 0)
  message(FATAL_ERROR "the second start failed: ${game_result}")
endif()
execute_process(COMMAND ${CHECK} ${DATA} 2 RESULT_VARIABLE check_result)
if(NOT check_result EQUAL 0)
  message(FATAL_ERROR "the save file does not count the second session")
endif()
