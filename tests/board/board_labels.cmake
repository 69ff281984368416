# Read by ctest after the discovered tests: the board's carry both labels.
if(zog_board_test_list)
    set_tests_properties(${zog_board_test_list} PROPERTIES LABELS "unit;threads")
endif()
