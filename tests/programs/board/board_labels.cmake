# Read by ctest after the discovered tests. The board's server, stores and
# submissions run threads and carry `threads` too (CI runs those under
# ThreadSanitizer); the level keeper and the name check run on one thread.
if(zog_board_test_list)
    set(zog_board_threaded ${zog_board_test_list})
    list(FILTER zog_board_threaded EXCLUDE REGEX "^(LevelKeeper|BoardName)\\.")
    set_tests_properties(${zog_board_test_list} PROPERTIES LABELS "unit")
    set_tests_properties(${zog_board_threaded} PROPERTIES LABELS "unit;threads")
endif()
